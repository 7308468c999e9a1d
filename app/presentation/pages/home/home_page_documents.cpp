// The home screen's ways into a document: a new one through the form, the stored draft,
// a filed PDF reopened for editing, and filed PDFs joined into a new document. The session
// holds one document and one draft, so each first settles a stored draft with the user.
#include "presentation/pages/home/home_page_controller.h"

#include "presentation/models/file_record.h"
#include "presentation/navigation/navigator.h"
#include "presentation/pages/form/document_form_exit.h"
#include "presentation/pages/home/home_files_controller.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/leave_document_flows.h"

#include <QHash>
#include <QJsonObject>

#include <exception>

namespace paginor {

void HomePageController::setDocumentServices(DocumentProvider &document, std::function<bool()> piedadeAvailable)
{
    document_ = &document;
    piedadeAvailable_ = std::move(piedadeAvailable);
    // The page's own changed() signal follows the session's, so QML bindings on this controller
    // are read again. The unique connection keeps a repeated call with the same session from
    // doubling the signal.
    connect(&document, &DocumentProvider::changed, this, &HomePageController::changed, Qt::UniqueConnection);
}

HomeFilesController *HomePageController::files() const
{
    return files_;
}

void HomePageController::setFiles(HomeFilesController *files)
{
    if (files_ == files)
        return;
    files_ = files;
    emit changed();
}

// Gate for the document flows: it needs both setServices() and setDocumentServices(), in either
// order. The draft dialogs are therefore made on first use, when the pointers they take are all
// set, and are owned by this controller as their parent.
bool HomePageController::documentReady()
{
    if (!hasServices())
        return false;
    if (!document_)
        return false;
    if (!draftDialogs_) {
        // Declared inside this screen through its parent: it asks only while the screen is shown.
        draftDialogs_ = new LeaveDocumentFlows({document_, home_, navigator_, dialogs_, messages_, {}}, this);
    }
    return document_ != nullptr;
}

void HomePageController::refreshAfterDocument()
{
    // Both loads are started and left running, so the caller goes on before the lists are up to
    // date.
    if (home_)
        home_->refresh();
    if (document_)
        document_->loadDraftSummary();
}

// The wait on push() lasts until the form closes, so the refresh sees what was saved there. The
// false means that this form is not offered the batch mode.
QCoro::Task<void> HomePageController::openForm(std::optional<DocumentFormData> form)
{
    QPointer<HomePageController> self(this);
    co_await navigator_->push(documentFormScreen(form, false));
    if (self && stillShown())
        refreshAfterDocument();
}

// ---- a new document ----------------------------------------------------------------------

QCoro::QmlTask HomePageController::startNewDocument()
{
    return startNewDocumentTask();
}

QCoro::Task<void> HomePageController::startNewDocumentTask()
{
    if (!documentReady())
        co_return;
    QPointer<HomePageController> self(this);
    const bool batchAvailable = piedadeAvailable_ && piedadeAvailable_();
    // Without the batch mode the stored draft is settled before the form opens. With it, the
    // question is left to the form, whose answer comes back from push() and may be to continue the
    // draft.
    if (!batchAvailable) {
        const bool goOn = co_await resolveDraftConflict(kStartNewLabel);
        if (!self || !goOn || !stillShown())
            co_return;
    }
    const QVariant answer = co_await navigator_->push(documentFormScreen(std::nullopt, batchAvailable));
    if (!self || !stillShown())
        co_return;
    // continueDraftTask() refreshes by itself after its pages close, so the two branches do not
    // both refresh.
    if (documentFormExitFrom(answer) == DocumentFormExit::continueDraft)
        co_await continueDraftTask();
    else
        refreshAfterDocument();
}

QCoro::Task<bool> HomePageController::resolveDraftConflict(QString discardLabel)
{
    if (!documentReady())
        co_return false;
    // No stored draft means no question, and the caller goes on at once.
    if (!document_->draftSummary())
        co_return true;
    QPointer<HomePageController> self(this);
    QPointer<DocumentProvider> document = document_;
    const std::optional<DraftConflictChoice> choice = co_await draftDialogs_->showDraftConflictDialog(discardLabel);
    // A dialog closed without a choice counts as a cancel: the draft stays and the caller stops.
    if (!self || !document || !stillShown() || !choice)
        co_return false;
    if (*choice == DraftConflictChoice::keep) {
        // Waits for the whole visit to the draft, then answers false, so the new document, edit or
        // merge that asked is given up rather than started afterwards.
        co_await continueDraftTask();
        co_return false;
    }
    document->clearDocument();
    co_return true;
}

// ---- the stored draft --------------------------------------------------------------------

QCoro::QmlTask HomePageController::continueDraft()
{
    return continueDraftTask();
}

QCoro::Task<void> HomePageController::continueDraftTask()
{
    // A second tap while the draft is still opening ends here. The flag is set before the first
    // wait, so no other call can slip in between the test and the setting.
    if (openingDraft_ || !documentReady())
        co_return;
    QPointer<HomePageController> self(this);
    QPointer<DocumentProvider> document = document_;
    openingDraft_ = true;
    // Holds an exception until the flag below is cleared, then passes it on to whoever waits for
    // the task. `self` is tested first because the controller may have been destroyed meanwhile.
    std::exception_ptr failure;
    try {
        const bool restored = co_await document->restoreDraft();
        if (restored && self && stillShown()) {
            co_await navigator_->push(Screen(Route::documentPages));
            if (self && stillShown()) {
                if (home_)
                    home_->refresh();
                // Awaited, unlike in refreshAfterDocument(), so openingDraft_ stays set until the
                // draft card has its new summary.
                if (document)
                    co_await document->loadDraftSummary();
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared on every way out, so the draft card keeps working after a failure.
    if (self)
        openingDraft_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::QmlTask HomePageController::discardDraft()
{
    return discardDraftTask();
}

QCoro::Task<void> HomePageController::discardDraftTask()
{
    if (!documentReady())
        co_return;
    QPointer<HomePageController> self(this);
    QPointer<DocumentProvider> document = document_;
    DialogRequest request;
    request.title = QStringLiteral("Descartar documento?");
    request.message = QStringLiteral("As páginas capturadas serão apagadas.");
    request.buttons = {DialogButton{QStringLiteral("Cancelar"), false},
                       DialogButton{QStringLiteral("Descartar"), true, ButtonEmphasis::Text, true}};
    const QVariant answer = co_await dialogs_->ask(std::move(request));
    if (!self || !document || !answeredYes(answer) || !stillShown())
        co_return;
    document->clearDocument();
    // Reads the summary again after the clearing, so that the draft card reflects what is stored
    // now.
    co_await document->loadDraftSummary();
}

// ---- filed PDFs --------------------------------------------------------------------------

QCoro::QmlTask HomePageController::editPdf(const QVariantMap &file)
{
    return editPdfTask(FileRecord::fromMap(file));
}

// Runs in the order draft question, form data, loading, form, and each step can end it quietly.
// The file is taken by value because the map from QML does not outlive the waits. The form data is
// asked for before loading, since the session needs it to load the PDF.
QCoro::Task<void> HomePageController::editPdfTask(PdfFileInfo file)
{
    // Batch files are never edited.
    if (file.isPiedade || !documentReady() || !files_)
        co_return;
    QPointer<HomePageController> self(this);
    QPointer<DocumentProvider> document = document_;
    QPointer<HomeFilesController> files = files_;
    const bool goOn = co_await resolveDraftConflict(kDiscardAndEditLabel);
    if (!self || !goOn || !stillShown() || !files)
        co_return;
    const std::optional<DocumentFormData> form = co_await files->formDataFor(file);
    if (!self || !form || !document || !stillShown())
        co_return;
    // Copied to a local because the controller, and dialogs_ with it, may be gone when loading
    // ends, while the progress dialog must still be closed.
    DialogPresenter *dialogs = dialogs_;
    const ProgressHandle progress = dialogs->openProgress(kLoadingPages);
    const bool loaded = co_await document->loadPdfForEditing(file.path, *form);
    // The progress dialog is the window's: it goes whether or not this screen is still there.
    dialogs->closeProgress(progress);
    if (!self || !stillShown() || !loaded)
        co_return;
    co_await openForm(*form);
}

QCoro::QmlTask HomePageController::mergeSelected()
{
    // With the provider gone the list is empty, so the merge ends at the test for two files.
    return mergeSelectedTask(home_ ? home_->fileList() : QList<PdfFileInfo>());
}

QCoro::Task<void> HomePageController::mergeSelectedTask(QList<PdfFileInfo> files)
{
    if (!documentReady() || !files_)
        co_return;
    // Looks up the current folder's files by path, leaving batch files out, so a selected batch
    // file is dropped along with paths from elsewhere.
    QHash<QString, PdfFileInfo> byPath;
    for (const PdfFileInfo &file : files) {
        if (!file.isPiedade)
            byPath.insert(file.path, file);
    }
    // In the order the user selected them; paths outside this folder's list are skipped.
    QList<PdfFileInfo> chosen;
    for (const QString &path : files_->selectedPaths()) {
        if (byPath.contains(path))
            chosen << byPath.value(path);
    }
    // Counted again after the filtering: of three selected paths, one a batch file and one from
    // another folder, a single file remains and nothing is asked. The list is fixed here, so later
    // changes to the selection do not alter the merge.
    if (chosen.size() < 2)
        co_return;
    QPointer<HomePageController> self(this);
    QPointer<DocumentProvider> document = document_;
    QPointer<HomeFilesController> selection = files_;
    const bool goOn = co_await resolveDraftConflict(kDiscardAndMergeLabel);
    if (!self || !goOn || !stillShown() || !selection)
        co_return;
    // The first file selected supplies the form data for the joined document. Selecting C and then
    // A takes C's data and loads C before A in the list of paths.
    const std::optional<DocumentFormData> form = co_await selection->formDataFor(chosen.first());
    if (!self || !form || !document || !stillShown())
        co_return;
    QStringList paths;
    for (const PdfFileInfo &file : chosen)
        paths << file.path;
    DialogPresenter *dialogs = dialogs_;
    const ProgressHandle progress = dialogs->openProgress(kLoadingPages);
    const bool loaded = co_await document->loadPdfsForMerge(paths, *form);
    dialogs->closeProgress(progress);
    if (!self || !stillShown() || !loaded)
        co_return;
    // Selection mode is left only once the pages have loaded, so a cancelled or failed merge keeps
    // the user's selection for another try.
    if (selection)
        selection->exitSelectionMode();
    co_await openForm(*form);
}

} // namespace paginor
