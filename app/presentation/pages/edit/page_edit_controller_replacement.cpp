// Replacing the shown page's photo: the camera or gallery picked in a sheet (or, on hosts without
// them, the host's image import), then the crop review of the new photo.
#include "presentation/pages/edit/page_edit_controller.h"

#include "presentation/providers/document_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/scanner/capture_actions.h"

#include <stdexcept>

namespace paginor {

// ---- replacement ----------------------------------------------------------------------------

QCoro::Task<std::optional<PageEditController::Photo>> PageEditController::pickReplacement()
{
    QPointer<PageEditController> self(this);
    // Without a camera on the host there is no sheet to choose from; the import itself reports
    // which source the photo came from.
    if (!capabilities_.canPickFromCamera) {
        // The host's image import, one file: its failures get the import's own message.
        CaptureContext context;
        context.screen = this;
        context.navigator = navigator_;
        context.messages = messages_;
        context.scanner = scanner_;
        const std::optional<int> onePhoto = 1;
        const std::optional<CapturedImages> imported = co_await CaptureActions::importImages(context, onePhoto);
        if (!self || !imported || imported->paths.isEmpty())
            co_return std::nullopt;
        co_return Photo{imported->paths.first(), imported->source};
    }
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.title = QStringLiteral("Substituir foto");
    request.buttons = {DialogButton{QStringLiteral("Câmera"), answerFor(pageSourceNames, PageSource::camera)},
                       DialogButton{QStringLiteral("Galeria"), answerFor(pageSourceNames, PageSource::gallery)}};
    const QVariant choice = co_await dialogs_->ask(std::move(request));
    // A sheet dismissed without a choice gives an invalid value, which ends here as no photo, the
    // same as a screen that was left meanwhile.
    if (!self || !stillShown() || !choice.isValid() || !platformPicker_)
        co_return std::nullopt;
    // Any valid answer other than the camera is taken as the gallery, so the picker receives one
    // of these two sources.
    const PageSource source =
        chosenIn(pageSourceNames, choice) == PageSource::camera ? PageSource::camera : PageSource::gallery;
    std::optional<QString> path;
    // A picker that throws a runtime error ends like a cancelled one; other kinds of exception
    // pass on to the caller.
    try {
        path = co_await platformPicker_(source);
    } catch (const std::runtime_error &) {
        co_return std::nullopt;
    }
    if (!path)
        co_return std::nullopt;
    co_return Photo{*path, source};
}

QCoro::Task<void> PageEditController::replacePage()
{
    QPointer<PageEditController> self(this);
    if (!session_)
        co_return;
    const std::optional<Photo> photo = co_await pickReplacement();
    if (!self || !photo || !stillShown())
        co_return;
    // Read after the pick, since the shown page can change while the sheet or the picker is open;
    // the photo goes to the page shown now.
    const int index = index_;
    // Taken before the replacement, so that `forget` below gets the id the page had with its old
    // photo.
    const std::optional<DocumentPage> page = pageAt(index);
    QPointer<DocumentProvider> session = session_;
    const bool replaced = co_await session->replacePage(index, photo->path, photo->source);
    if (!self || !replaced || !stillShown())
        co_return;
    // Done only after a successful replacement: a cancelled or failed one keeps what is held for
    // the page.
    if (page)
        forget(page->id());
    // From the edit mode, `returnToCrop` marks the crop so that it leads back to editing. When a
    // crop is already open, a fresh editor is enough and the mark stays as it was.
    if (mode_ == CropEditMode::Editing)
        returnToCrop();
    else
        openCrop(index_);
    notify();
}

} // namespace paginor
