/*
 * Runs the captures as coroutines: each waits for a host service, answers none for a cancelled
 * choice, and otherwise hands back the chosen paths, with images tagged by the source they came
 * from. scanOrCamera does the branching: without a document scanner it goes to importImages, and
 * once the scanner has reported itself unavailable it goes to takePhoto, which the static flag
 * scannerUnavailable remembers between calls. The context is taken by value so that it lives in
 * the coroutine's frame across the wait. The screen can leave during that wait, so isShown() is
 * asked again before a failure is told.
 */
#include "presentation/widgets/scanner/capture_actions.h"

#include "domain/repositories/domain_exception.h"
#include "domain/repositories/scanner_permission_denied_exception.h"
#include "domain/repositories/scanner_repository.h"
#include "domain/repositories/scanner_unavailable_exception.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/common/file_chooser.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/scanner/image_picker.h"

#include <stdexcept>

namespace paginor {

namespace {

const QString kCameraPermission = QStringLiteral("Permita o acesso à câmera nos Ajustes para escanear.");

// A record without this key reads as false, so a host that says nothing counts as having no
// scanner.
bool hostHasDocumentScanner()
{
    return CapabilitiesContext::capabilities().value(QStringLiteral("hasDocumentScanner")).toBool();
}

// Without a picker (desktop hosts) the camera and the gallery cannot be opened.
ImagePicker &pickerOf(const CaptureContext &context)
{
    // Thrown as the picker's own exception so that callers meet it in the handler they already
    // have. The code "no_picker" is none of the refusal codes, so the user sees the general "try
    // again" text and not the one about permissions.
    if (!context.imagePicker)
        throw ImagePickerException(QStringLiteral("no_picker"), QStringLiteral("this host has no image picker"));
    return *context.imagePicker;
}

} // namespace

bool CaptureActions::scannerUnavailable = false;

void CaptureActions::showMessage(const CaptureContext &context, const QString &text)
{
    if (!context.messages)
        return;
    // The message on show is withdrawn first, so the outcome of the latest capture takes its
    // place.
    if (context.messages->hasCurrent())
        context.messages->withdraw(context.messages->currentHandle());
    context.messages->show(text);
}

void CaptureActions::showGalleryError(const CaptureContext &context, const QString &code)
{
    // Only these two codes send the user to the system settings. For example,
    // "photo_access_restricted" gives the permission text, while "no_picker" gives the retry text.
    const bool refused = code == u"photo_access_denied" || code == u"photo_access_restricted";
    showMessage(context,
                refused ? QStringLiteral("Permita o acesso às fotos nos Ajustes para importar.")
                        : QStringLiteral("Não foi possível abrir a galeria. Tente novamente."));
}

QCoro::Task<std::optional<CapturedImages>> CaptureActions::scanOrCamera(CaptureContext context,
                                                                        std::optional<int> pageLimit)
{
    if (!hostHasDocumentScanner())
        co_return co_await importImages(context, pageLimit);

    if (!scannerUnavailable) {
        bool fallBack = false;
        try {
            const QStringList paths = co_await context.scanner->scan(pageLimit);
            if (paths.isEmpty())
                co_return std::nullopt;
            co_return CapturedImages{paths, PageSource::nativeScanner};
        } catch (const ScannerPermissionDeniedException &) {
            if (context.isShown())
                showMessage(context, kCameraPermission);
            // A refusal ends the capture without setting the flag, so the next attempt asks the
            // scanner again once the user has changed the permission.
            co_return std::nullopt;
        } catch (const ScannerUnavailableException &) {
            // Set before the screen is checked, so the finding is kept even when the screen has
            // gone; the next call skips this whole block.
            scannerUnavailable = true;
            fallBack = true;
        }
        // Outside the handler: a coroutine cannot wait inside a catch block.
        if (fallBack) {
            if (!context.isShown())
                co_return std::nullopt;
            showMessage(context, QStringLiteral("Scanner indisponível no momento. Usando a câmera."));
        }
    }

    // Needed for the path that skipped the scanner too: the camera must not open for a screen that
    // has left.
    if (!context.isShown())
        co_return std::nullopt;
    // The page limit is not passed on, since the camera path gives a single photo.
    co_return co_await takePhoto(context);
}

QCoro::Task<std::optional<CapturedImages>> CaptureActions::takePhoto(CaptureContext context)
{
    try {
        const std::optional<QString> path = co_await pickerOf(context).pickImage(ImagePicker::Source::camera, 100);
        if (!path)
            co_return std::nullopt;
        // A list of one path, so callers handle a photo and a scan alike.
        co_return CapturedImages{{*path}, PageSource::camera};
    } catch (const ImagePickerException &failure) {
        if (context.isShown()) {
            const bool refused =
                failure.code() == u"camera_access_denied" || failure.code() == u"camera_access_restricted";
            showMessage(context,
                        refused ? kCameraPermission
                                : QStringLiteral("Não foi possível abrir a câmera. Tente novamente."));
        }
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<CapturedImages>> CaptureActions::importImages(CaptureContext context,
                                                                        std::optional<int> pageLimit)
{
    bool failed = false;
    try {
        const QStringList paths = co_await context.scanner->scan(pageLimit);
        if (paths.isEmpty())
            co_return std::nullopt;
        co_return CapturedImages{paths, PageSource::gallery};
    } catch (const std::logic_error &) {
        throw; // a programming error, not something the user can retry
    } catch (const std::runtime_error &) {
        // This handler and the next only set the flag, so the screen check and the message are
        // written once below. An exception of another kind leaves the coroutine and reaches the
        // caller.
        failed = true;
    } catch (const DomainException &) {
        failed = true;
    }
    if (failed && context.isShown())
        showMessage(context, QStringLiteral("Não foi possível abrir as imagens. Tente novamente."));
    co_return std::nullopt;
}

QCoro::Task<std::optional<CapturedImages>> CaptureActions::pickFromGallery(CaptureContext context)
{
    try {
        const QStringList paths = co_await pickerOf(context).pickMultiImage();
        if (paths.isEmpty())
            co_return std::nullopt;
        co_return CapturedImages{paths, PageSource::gallery};
    } catch (const ImagePickerException &failure) {
        if (context.isShown())
            showGalleryError(context, failure.code());
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<CapturedImages>> CaptureActions::pickOneFromGallery(CaptureContext context)
{
    try {
        // No quality is asked for, unlike the 100 of takePhoto, so the picker applies its own.
        const std::optional<QString> path =
            co_await pickerOf(context).pickImage(ImagePicker::Source::gallery, std::nullopt);
        if (!path)
            co_return std::nullopt;
        co_return CapturedImages{{*path}, PageSource::gallery};
    } catch (const ImagePickerException &failure) {
        if (context.isShown())
            showGalleryError(context, failure.code());
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> CaptureActions::pickPdf(CaptureContext context)
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::file;
    choice.filters = {{QStringLiteral("PDF"), {QStringLiteral("pdf")}}};
    try {
        const QStringList paths = co_await context.fileChooser->choose(choice);
        if (paths.isEmpty())
            co_return std::nullopt;
        // The list is not empty here, as first() requires; further paths would be ignored.
        co_return paths.first();
    } catch (const FileChooserUnavailable &) {
        if (context.isShown())
            showMessage(context, QStringLiteral("Não foi possível abrir o PDF. Tente novamente."));
        co_return std::nullopt;
    }
}

} // namespace paginor
