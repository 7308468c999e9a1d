#pragma once

#include "presentation/widgets/common/leavable_batch.h"

#include <QPointer>

namespace paginor {

class PiedadeProvider;

// The Piedade batch as the leave flows see it: whether a session is open, saving or holding
// items, and how to drop it.
class PiedadeLeavableBatch : public LeavableBatch
{
public:
    explicit PiedadeLeavableBatch(PiedadeProvider &batch);

    bool isSessionActive() const override;
    bool isSaving() const override;
    bool hasItems() const override;
    bool collectsFichaC1() const override;
    QCoro::Task<void> discardSession() override;

private:
    QPointer<PiedadeProvider> batch_;
};

} // namespace paginor
