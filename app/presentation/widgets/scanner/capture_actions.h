#pragma once

#include "domain/entities/captured_images.h"
#include "presentation/widgets/scanner/capture_context.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace paginor {

// The captures every screen that adds pages offers: document scanner, camera, gallery,
// image files and PDF. Each turns the failures a user can meet into a short message (shown
// only while the calling screen is still shown) and answers the captured files or none; a
// cancelled capture answers none silently. Other failures reach the caller unchanged.
//
// How screens use it:
//     // `capture_` came with the controller's services, its screen set to the controller.
//     const std::optional<CapturedImages> images = co_await CaptureActions::scanOrCamera(capture_);
//     if (!images || !navigator.isShown(this)) co_return;
class CaptureActions
{
public:
    // Set for the rest of the run once the document scanner reported itself unavailable:
    // from then on a scan goes straight to the camera.
    static bool scannerUnavailable;

    // The document scanner (nativeScanner), or a photo once it is unavailable; the image
    // import on hosts without one.
    static QCoro::Task<std::optional<CapturedImages>> scanOrCamera(CaptureContext context,
                                                                   std::optional<int> pageLimit = std::nullopt);
    // One camera photo at full quality.
    static QCoro::Task<std::optional<CapturedImages>> takePhoto(CaptureContext context);
    // The host's image import through the scanner back-end (the image chooser on desktop
    // hosts), as gallery images. Runtime and domain failures become a message; programming
    // errors pass.
    static QCoro::Task<std::optional<CapturedImages>> importImages(CaptureContext context,
                                                                   std::optional<int> pageLimit = std::nullopt);
    static QCoro::Task<std::optional<CapturedImages>> pickFromGallery(CaptureContext context);
    static QCoro::Task<std::optional<CapturedImages>> pickOneFromGallery(CaptureContext context);
    // The path of one chosen ".pdf" file.
    static QCoro::Task<std::optional<QString>> pickPdf(CaptureContext context);

private:
    static void showMessage(const CaptureContext &context, const QString &text);
    static void showGalleryError(const CaptureContext &context, const QString &code);
};

} // namespace paginor
