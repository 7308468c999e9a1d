#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace paginor {

// A failure of the host's camera or gallery picker, with the platform's code
// ("camera_access_denied", "photo_access_restricted", ...).
class ImagePickerException : public std::runtime_error
{
public:
    explicit ImagePickerException(QString code, const QString &message = {})
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString())
        , code_(std::move(code))
    { }

    const QString &code() const { return code_; }

private:
    QString code_;
};

// The phones' camera and photo-gallery picker. Desktop hosts have none (their capability
// record offers neither camera nor gallery).
class ImagePicker
{
public:
    enum class Source { camera, gallery };

    virtual ~ImagePicker() = default;

    // One image from the camera or the gallery, at `quality` (0-100; none: the picker's own);
    // none when cancelled. Fails with ImagePickerException.
    virtual QCoro::Task<std::optional<QString>> pickImage(Source source, std::optional<int> quality) = 0;
    // Several gallery images in the picker's order; empty when nothing was chosen.
    virtual QCoro::Task<QStringList> pickMultiImage() = 0;
};

} // namespace paginor
