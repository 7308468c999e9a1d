#pragma once

#include "domain/entities/platform_capabilities.h"
#include "presentation/widgets/common/share_sheet.h"

#include <QList>

namespace paginor::test {

// A share sheet for controller tests: shares whenever the capability record it is given can
// (a mobile record), and records every request.
class RecordingShareSheet : public ShareSheet
{
public:
    explicit RecordingShareSheet(PlatformCapabilities record = PlatformCapabilities::forAndroid())
        : canShare_(record.canShare)
    { }

    bool canShare() const override { return canShare_; }
    QCoro::Task<void> share(ShareRequest request) override
    {
        if (!canShare_)
            throw ShareUnavailable();
        shared << request;
        co_return;
    }

    QList<ShareRequest> shared;

private:
    bool canShare_;
};

} // namespace paginor::test
