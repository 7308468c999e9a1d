/*
 * Runs the capture screen: it gets images or a PDF from CaptureActions, hands them to the active
 * batch or else to the document, then navigates to the batch review or the page grid. What the
 * screen shows is computed on demand from those two objects, whose change signals are forwarded as
 * this one's own. setServices() must come first, as the flows return at once without a document.
 * Code that resumes after a wait tests a guarded pointer to the controller before it touches a
 * member.
 */
#include "presentation/pages/scanner/scanner_page_controller.h"

#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/pages/page_grid/add_pages_flow.h"
#include "presentation/pages/scanner/capture_batch.h"
#include "presentation/providers/document_provider.h"
#include "presentation/widgets/scanner/capture_actions.h"

#include <QVariantMap>

#include <exception>

namespace paginor {

ScannerPageController::ScannerPageController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

ScannerPageController::~ScannerPageController()
{
    // QObject's destructor would drop these connections too, but only after this class's members
    // are gone.
    disconnect(documentSubscription_);
    disconnect(batchSubscription_);
}

void ScannerPageController::setServices(Services services)
{
    // A second call replaces the services, so the old ones must stop refreshing this screen.
    disconnect(documentSubscription_);
    disconnect(batchSubscription_);
    services_ = std::move(services);
    services_.capture.screen = this;
    // Guarded copies: unlike the raw pointers in services_, they turn null if the object is
    // destroyed.
    document_ = services_.document;
    batch_ = services_.batch;
    if (document_)
        documentSubscription_ = connect(document_, &DocumentProvider::changed, this, &ScannerPageController::changed);
    if (batch_)
        batchSubscription_ = connect(batch_, &CaptureBatch::changed, this, &ScannerPageController::changed);
    emit changed();
}

bool ScannerPageController::hasServices() const
{
    return document_ != nullptr;
}

bool ScannerPageController::stillShown() const
{
    return services_.navigator && document_ && services_.navigator->isShown(this);
}

CaptureBatch *ScannerPageController::activeBatch() const
{
    // A batch without an open session counts as none, so callers fall back to the document.
    return batch_ && batch_->isActive() ? batch_.data() : nullptr;
}

// ---- what the screen shows ---------------------------------------------------------------

void ScannerPageController::setFromPiedadeReview(bool fromReview)
{
    if (fromPiedadeReview_ == fromReview)
        return;
    fromPiedadeReview_ = fromReview;
    emit changed();
}

bool ScannerPageController::batchMode() const
{
    return activeBatch() != nullptr;
}

QString ScannerPageController::title() const
{
    return batchMode() ? QStringLiteral("Escolha como adicionar os documentos")
                       : QStringLiteral("Escolha como adicionar as páginas");
}

QString ScannerPageController::subtitle() const
{
    return batchMode() ? QStringLiteral("Cada página vira um arquivo. Depois você confere os dados.")
                       : QStringLiteral("Depois você pode revisar, reordenar e editar cada página.");
}

bool ScannerPageController::emphasiseScan() const
{
    // In batch mode only the batch's own count matters, even if the document has pages.
    if (CaptureBatch *batch = activeBatch())
        return batch->itemCount() == 0;
    return !document_ || !document_->hasPages();
}

QString ScannerPageController::extraLabel() const
{
    // An empty batch gives an empty label and doesn't fall through to the document's pages; with 3
    // items it reads "Revisar (3)".
    if (CaptureBatch *batch = activeBatch())
        return batch->itemCount() > 0 ? QStringLiteral("Revisar (%1)").arg(batch->itemCount()) : QString();
    if (document_ && document_->hasPages())
        return QStringLiteral("Ver páginas (%1)").arg(document_->pageCount());
    return {};
}

QString ScannerPageController::extraIcon() const
{
    return batchMode() ? QStringLiteral("checklist") : QStringLiteral("grid_view");
}

bool ScannerPageController::busy() const
{
    return document_ && document_->isProcessing();
}

QString ScannerPageController::busyMessage() const
{
    if (!importingPdf_)
        return kProcessingImage;
    const std::optional<QString> progress = document_ ? document_->progressMessage() : std::nullopt;
    return progress.value_or(kImportingPdf);
}

bool ScannerPageController::offersCancel() const
{
    // Both are needed: importingPdf_ ties the import to this screen, and the document confirms
    // that it is the one importing.
    return importingPdf_ && document_ && document_->isImportingPdf();
}

bool ScannerPageController::canCancel() const
{
    // offersCancel() has already ruled out a null document.
    return offersCancel() && document_->canCancelPdfImport();
}

void ScannerPageController::cancelImport()
{
    if (canCancel())
        document_->cancelPdfImport();
}

void ScannerPageController::setImportingPdf(bool importing)
{
    if (importingPdf_ == importing)
        return;
    importingPdf_ = importing;
    emit changed();
}

// ---- captures ----------------------------------------------------------------------------

QCoro::QmlTask ScannerPageController::startScanner()
{
    return scan();
}

QCoro::QmlTask ScannerPageController::pickFromGallery()
{
    return gallery();
}

QCoro::QmlTask ScannerPageController::importPdf()
{
    return pdf();
}

QCoro::Task<void> ScannerPageController::scan()
{
    if (hasServices())
        co_await addCaptured(CaptureActions::scanOrCamera(services_.capture));
}

QCoro::Task<void> ScannerPageController::gallery()
{
    if (hasServices())
        co_await addCaptured(CaptureActions::pickFromGallery(services_.capture));
}

// The task is taken by value, so it lives in this coroutine's frame until the capture answers.
QCoro::Task<void> ScannerPageController::addCaptured(QCoro::Task<std::optional<CapturedImages>> capture)
{
    QPointer<ScannerPageController> self(this);
    const std::optional<CapturedImages> captured = co_await std::move(capture);
    // `self` is tested first because stillShown() reads members. No value means there are no
    // images to add.
    if (self && captured && stillShown())
        co_await addPages(*captured);
}

QCoro::Task<void> ScannerPageController::addPages(CapturedImages captured)
{
    if (!hasServices())
        co_return;
    QPointer<ScannerPageController> self(this);
    // The destination is decided now, not when the capture began: if the session closed meanwhile,
    // the images go to the document.
    if (QPointer<CaptureBatch> batch = activeBatch()) {
        const int added = co_await batch->importCaptured(captured.paths, captured.source);
        if (self && stillShown() && added > 0)
            openReview();
        co_return;
    }
    QPointer<DocumentProvider> document = document_;
    const QList<int> indices = co_await document->addPages(captured.paths, captured.source);
    // With no page added, the user stays on this screen. The document is tested again because
    // cropQueueFor() is called on it next.
    if (!self || !document || !stillShown() || indices.isEmpty())
        co_return;
    openPages(document->cropQueueFor(indices));
}

QCoro::Task<void> ScannerPageController::pdf()
{
    if (!hasServices())
        co_return;
    QPointer<ScannerPageController> self(this);
    // A copy in this frame stays valid even if the controller is destroyed while the picker is
    // open.
    const CaptureContext context = services_.capture;
    const std::optional<QString> path = co_await CaptureActions::pickPdf(context);
    if (!self || !path || !stillShown())
        co_return;
    // Chosen once, after the picker closes. The last branch tests this same pointer instead of
    // asking activeBatch() again, so the screen opened matches where the pages went.
    QPointer<CaptureBatch> batch = activeBatch();
    QPointer<DocumentProvider> document = document_;
    setImportingPdf(true);
    int added = 0;
    std::exception_ptr failure;
    try {
        if (batch)
            added = co_await batch->importPdf(*path);
        else
            added = co_await document->addPagesFromPdf(*path);
    } catch (...) {
        // Held back so that, while the screen is shown, the import flag is cleared before the
        // error reaches the caller.
        failure = std::current_exception();
    }
    if (self && stillShown())
        setImportingPdf(false);
    // Uses only locals, so the error is passed on even when the controller is gone.
    if (failure)
        std::rethrow_exception(failure);
    if (!self || !stillShown() || added <= 0)
        co_return;
    // PDF pages never enter the crop review.
    if (batch)
        openReview();
    else
        openPages();
}

// ---- moving on ---------------------------------------------------------------------------

void ScannerPageController::openExtra()
{
    if (!hasServices())
        return;
    if (activeBatch())
        openReview();
    else if (document_->hasPages())
        openPages();
}

void ScannerPageController::openPages(const QList<int> &cropQueue)
{
    Navigator *navigator = services_.navigator;
    if (cropQueue.isEmpty()) {
        navigator->replace(Screen(Route::documentPages));
        return;
    }
    // The grid comes in at once under the editor, so closing the editor lands on it.
    Screen grid(Route::documentPages);
    grid.immediate = true;
    // The order matters: replace() acts on the current screen, so after the push it would take
    // away the editor instead. The local pointer spares the second call from reading a member of a
    // controller whose screen was just replaced.
    navigator->replace(grid);
    navigator->push(AddPagesFlow::cropReview(cropQueue));
}

void ScannerPageController::openReview()
{
    // The review is still underneath when this screen was opened from it, so popping returns
    // there, while replacing would stack a second one.
    if (fromPiedadeReview_)
        services_.navigator->pop();
    else
        services_.navigator->replace(Screen(Route::piedadeReview));
}

// ---- back --------------------------------------------------------------------------------

bool ScannerPageController::canPop() const
{
    if (!document_)
        return true;
    // Going back to the review keeps the batch, so its items don't hold the user here; only
    // running work does.
    if (fromPiedadeReview_ && activeBatch())
        return !busy();
    // Here, leaving could lose work: with 2 pages in the document this is false, and goBack() asks
    // to leave instead of popping.
    return !document_->hasPages() && !busy() && !activeBatch();
}

void ScannerPageController::goBack()
{
    if (!hasServices() || !stillShown())
        return;
    if (canPop()) {
        services_.navigator->pop();
        return;
    }
    // Back to the review is only ever held off while busy.
    if (fromPiedadeReview_ && activeBatch())
        return;
    // The returned task isn't awaited: a QCoro task starts when called and runs on after its
    // handle is dropped.
    if (services_.leaveToHome)
        services_.leaveToHome();
    else
        emit leaveRequested();
}

} // namespace paginor
