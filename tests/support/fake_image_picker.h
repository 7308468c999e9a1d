#pragma once

#include "presentation/widgets/scanner/image_picker.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace paginor::test {

// The phones' camera and gallery picker for controller tests: records each request and
// answers the paths a user would pick, in turn (none once they run out). While `failCode`
// is set it fails with that platform code instead.
class FakeImagePicker : public ImagePicker
{
public:
    struct Request
    {
        Source source;
        std::optional<int> quality;
        bool several = false;
    };

    QCoro::Task<std::optional<QString>> pickImage(Source source, std::optional<int> quality) override
    {
        requests << Request{source, quality, false};
        if (!failCode.isEmpty())
            throw ImagePickerException(failCode);
        if (picks.isEmpty() || picks.first().isEmpty()) {
            if (!picks.isEmpty())
                picks.removeFirst();
            co_return std::nullopt;
        }
        co_return picks.takeFirst().first();
    }

    QCoro::Task<QStringList> pickMultiImage() override
    {
        requests << Request{Source::gallery, std::nullopt, true};
        if (!failCode.isEmpty())
            throw ImagePickerException(failCode);
        co_return picks.isEmpty() ? QStringList() : picks.takeFirst();
    }

    QList<Request> requests;
    QList<QStringList> picks;
    QString failCode;
};

} // namespace paginor::test
