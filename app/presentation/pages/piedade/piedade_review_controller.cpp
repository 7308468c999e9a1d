/*
 * Mirrors a batch and its document session into the review screen's properties, and runs that
 * screen's dialogs, navigation and spoken announcements. A change in either provider leads to a
 * refresh: the list model is updated, the properties are signalled, and then it is decided what to
 * announce. The services must be set before the actions are used; until then these return without
 * effect. The actions are coroutines that, after a wait, check that the controller still exists
 * and its screen is still shown before they go on. Saving shares two flags with the overlay and
 * the back handling, and ends by replacing the screens with home.
 */
#include "presentation/pages/piedade/piedade_review_controller.h"

#include "core/utils/required_services.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/pages/edit/crop_edit_mode.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/widgets/common/announcer.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <QVariantMap>

namespace paginor {

namespace {

// Joins the parts with slashes: segment "A", year 2025 and month segment "03" give "A/2025/03",
// the form handed to the home screen as its initial folder.
QString homeFolderText(const HomeFolder &folder)
{
    return folder.segment + QLatin1Char('/') + QString::number(folder.year) + QLatin1Char('/') + folder.monthSegment;
}

} // namespace

QUrl PiedadeReviewController::resultSheet()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/piedade/PiedadeResultSheet.qml"));
}

PiedadeReviewController::PiedadeReviewController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
    // A filter change alters which rows show, not the batch, so the model is not refreshed again.
    // The signal is still needed because emptyText() depends on the row count.
    connect(&model_, &PiedadeItemListModel::filterChanged, this, [this] {
        emit changed();
        announceChanges();
    });
    connect(&model_, &PiedadeItemListModel::refused, this, &PiedadeReviewController::showMessage);
    // Starting a running timer restarts it, so a burst of count changes leads to one announcement
    // after the last of them.
    summarySettle_.setSingleShot(true);
    summarySettle_.setInterval(kSummarySettle);
    connect(&summarySettle_, &QTimer::timeout, this, &PiedadeReviewController::announceSettledSummary);
}

PiedadeReviewController::~PiedadeReviewController()
{
    // QObject would drop these connections itself, but only after the members are destroyed.
    // Cutting them here keeps a late signal from reaching a destroyed model or timer.
    disconnect(batchSubscription_);
    disconnect(documentSubscription_);
}

void PiedadeReviewController::setServices(Services services)
{
    // The announcer and the image provider are left out of this check because they may be null;
    // the announcer is tested before each use.
    requireServices("PiedadeReviewController", services.batch, services.document, services.navigator, services.dialogs,
                    services.messages);
    batch_ = services.batch;
    document_ = services.document;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
    messages_ = services.messages;
    announcer_ = services.announcer;
    images_ = services.images;
    connectBatch();
}

// Null or the current batch is ignored, so repeating an assignment neither detaches the screen nor
// reconnects it. Before setServices() the pointer is only stored, since connecting also needs the
// document.
void PiedadeReviewController::setBatch(PiedadeProvider *batch)
{
    if (!batch || batch == batch_)
        return;
    batch_ = batch;
    if (document_)
        connectBatch();
}

void PiedadeReviewController::connectBatch()
{
    // The old connections go first: otherwise a replaced batch would keep refreshing this screen,
    // and a repeated call would run each slot twice. The model then follows the new batch before
    // refresh() reads from it.
    disconnect(batchSubscription_);
    disconnect(documentSubscription_);
    model_.follow(batch_, images_);
    batchSubscription_ = connect(batch_, &PiedadeProvider::changed, this, &PiedadeReviewController::onBatchChanged);
    documentSubscription_ =
        connect(document_, &DocumentProvider::changed, this, &PiedadeReviewController::onDocumentChanged);
    refresh();
}

bool PiedadeReviewController::hasServices() const
{
    return batch_ && document_;
}

// The test made after a wait, before touching the screen or navigating. It reads members, so a
// coroutine must check its own QPointer first.
bool PiedadeReviewController::stillShown() const
{
    return navigator_ && batch_ && document_ && navigator_->isShown(this);
}

// ---- texts -------------------------------------------------------------------------------

QString PiedadeReviewController::filesText(int count)
{
    // Only 1 is singular; 0 gives "0 arquivos".
    return count == 1 ? QStringLiteral("1 arquivo") : QString::number(count) + QStringLiteral(" arquivos");
}

// Only the first part is inflected: 1 and 3 give "1 pronto · 3 para revisar".
QString PiedadeReviewController::summaryFor(int ready, int review)
{
    return QString::number(ready) + (ready == 1 ? QStringLiteral(" pronto") : QStringLiteral(" prontos"))
        + QStringLiteral(" · ") + QString::number(review) + QStringLiteral(" para revisar");
}

QString PiedadeReviewController::saveTextFor(int count)
{
    return QStringLiteral("Salvar ") + filesText(count);
}

QString PiedadeReviewController::confirmTitleFor(int count, const QString &folder)
{
    return QStringLiteral("Salvar ") + filesText(count) + QStringLiteral(" em ") + folder + QStringLiteral("?");
}

QString PiedadeReviewController::resultMessageFor(int count, const QString &folder)
{
    // The participle agrees with the count: 1 gives "1 arquivo salvo em …", 2 gives "2 arquivos
    // salvos em …".
    return filesText(count) + (count == 1 ? QStringLiteral(" salvo") : QStringLiteral(" salvos"))
        + QStringLiteral(" em ") + folder;
}

// ---- state -------------------------------------------------------------------------------

void PiedadeReviewController::onBatchChanged()
{
    // Issues are tracked on batch changes alone, ahead of the refresh; document and filter changes
    // skip this step.
    model_.trackIssues();
    refresh();
}

void PiedadeReviewController::refresh()
{
    // The model goes before the signal because emptyText() reads its row count as soon as bindings
    // react.
    model_.refresh();
    emit changed();
    announceChanges();
}

void PiedadeReviewController::onDocumentChanged()
{
    refresh();
}

void PiedadeReviewController::announceChanges()
{
    if (!announcer_ || !batch_)
        return;
    // Live regions: the summary only while nothing counts on its own, the import row by a
    // steady label so its changing counts are not read out one by one.
    if (importing()) {
        const QString label = importAccessibleName();
        // The label has two values, importing and cancelling, so progress updates stay silent and
        // a cancellation is spoken once.
        if (label != announcedImport_) {
            announcedImport_ = label;
            announcer_->announce(label);
        }
        return;
    }
    // Forgotten once no import runs, so the next import is announced although its label is the
    // same.
    announcedImport_.clear();
    // While the batch is read or busy its summary is not settled: the one after is said, even
    // when the counts came out as before. An empty batch (before its import) has none to say.
    if (overlayShown() || batch_->itemCount() == 0) {
        summarySettle_.stop();
        announcedSummary_.clear();
        return;
    }
    // If "3 prontos · 2 para revisar" was spoken and the counts move away and back before the
    // timer fires, the timer still fires, but announceSettledSummary() finds the same text and
    // says nothing.
    if (summaryText() != announcedSummary_)
        summarySettle_.start();
}

void PiedadeReviewController::announceSettledSummary()
{
    // The conditions are tested again because things may have changed during the delay: the import
    // branch of announceChanges(), for one, returns without stopping the timer.
    if (!announcer_ || !batch_ || importing() || overlayShown() || batch_->itemCount() == 0)
        return;
    const QString summary = summaryText();
    if (summary != announcedSummary_) {
        announcedSummary_ = summary;
        announcer_->announce(summary);
    }
}

QString PiedadeReviewController::summaryText() const
{
    return batch_ ? summaryFor(batch_->readyCount(), batch_->reviewCount()) : summaryFor(0, 0);
}

QString PiedadeReviewController::emptyText() const
{
    // Without rows, the text depends on the batch: items that exist but are not listed mean
    // nothing to review, while no items at all mean no documents.
    if (model_.rowCount() > 0)
        return QString();
    return batch_ && batch_->itemCount() > 0 ? kNothingToReview : kNoDocuments;
}

int PiedadeReviewController::fileCount() const
{
    return batch_ ? int(batch_->outputs().size()) : 0;
}

bool PiedadeReviewController::canSave() const
{
    return batch_ && batch_->canSave();
}

bool PiedadeReviewController::hasIssues() const
{
    return batch_ && batch_->reviewCount() > 0;
}

bool PiedadeReviewController::mixed() const
{
    return batch_ && batch_->isActive() && batch_->isMixedSession();
}

bool PiedadeReviewController::canAdd() const
{
    return batch_ && batch_->canAddDocuments();
}

bool PiedadeReviewController::active() const
{
    return batch_ && batch_->isActive();
}

bool PiedadeReviewController::overlayShown() const
{
    // An import has its own row with progress and cancel, so it keeps the overlay away even if the
    // batch or document is working at the same time.
    if (!batch_ || importing())
        return false;
    return batch_->isReading() || saveRunning_ || batch_->isSaving() || (document_ && document_->isProcessing());
}

// Saving outranks the batch's own status, which outranks the reading text. The last line covers
// document processing, but is also returned when nothing runs, so the text has meaning only while
// overlayShown() is true.
QString PiedadeReviewController::overlayMessage() const
{
    if (saveRunning_ || (batch_ && batch_->isSaving()))
        return kSavingMessage;
    if (batch_ && batch_->status())
        return *batch_->status();
    if (batch_ && batch_->isReading())
        return kReadingMessage;
    return kProcessingMessage;
}

bool PiedadeReviewController::importing() const
{
    return batch_ && batch_->isImporting();
}

QString PiedadeReviewController::importText() const
{
    return batch_ && batch_->status() ? *batch_->status() : QStringLiteral("Importando...");
}

QString PiedadeReviewController::importAccessibleName() const
{
    // An empty optional never equals a value, so a batch without a status gets the importing
    // label.
    return batch_ && batch_->status() == kCancellingImport ? kCancellingImport : kImportingFolder;
}

qreal PiedadeReviewController::importFraction() const
{
    if (!batch_ || !batch_->importProgress() || batch_->importProgress()->total <= 0)
        return -1;
    const PiedadeProvider::ImportProgress progress = *batch_->importProgress();
    // done counts the item in hand, so the bar shows what lies behind it: 3 of 4 gives 0.5 while
    // the text reads "3 de 4", and 4 of 4 gives 0.75. The -1 above stands for no known fraction
    // and also keeps a zero total out of the division.
    return qreal(progress.done - 1) / qreal(progress.total);
}

QString PiedadeReviewController::importProgressText() const
{
    if (!batch_ || !batch_->importProgress())
        return QString();
    return QString::number(batch_->importProgress()->done) + QStringLiteral(" de ")
        + QString::number(batch_->importProgress()->total);
}

int PiedadeReviewController::importDone() const
{
    return batch_ && batch_->importProgress() ? batch_->importProgress()->done : 0;
}

int PiedadeReviewController::importTotal() const
{
    return batch_ && batch_->importProgress() ? batch_->importProgress()->total : 0;
}

bool PiedadeReviewController::canCancelImport() const
{
    return batch_ && batch_->canCancelImport();
}

// ---- start, back, import -------------------------------------------------------------------

void PiedadeReviewController::start()
{
    // The screen must already be shown when this is called, or nothing is read. A running import
    // is left alone.
    if (!hasServices() || !stillShown() || !batch_->isActive() || batch_->isImporting())
        return;
    // Not awaited: the overlay follows the reading.
    batch_->readAll();
}

void PiedadeReviewController::goBack()
{
    // saving_ stays set after a successful save, so back is also ignored while the result sheet is
    // up and home is about to take over.
    if (!hasServices() || saving_ || batch_->isSaving())
        return;
    // Without an active batch there is nothing to leave, so the screen just closes. With one, the
    // only way out is leaveToHome_, and back does nothing if none is set.
    if (!batch_->isActive()) {
        navigator_->pop();
        return;
    }
    if (leaveToHome_)
        leaveToHome_();
}

void PiedadeReviewController::cancelImport()
{
    if (hasServices() && batch_->canCancelImport())
        batch_->cancelImport();
}

void PiedadeReviewController::showMessage(const QString &text)
{
    if (messages_)
        messages_->post({text, {}, {}, kMessageDuration});
}

// ---- flows ----------------------------------------------------------------------------------

QCoro::QmlTask PiedadeReviewController::editImage(const QString &id)
{
    return editImageTask(id);
}

// Opens the editor on the page behind an item, then has the batch read its items again. The item
// is linked to its page by imagePath() equalling the page's id; if no page matches, nothing opens.
QCoro::Task<void> PiedadeReviewController::editImageTask(QString id)
{
    if (!hasServices())
        co_return;
    const std::optional<PiedadeItem> item = batch_->itemById(id);
    if (!item || document_->isProcessing())
        co_return;
    const QList<DocumentPage> pages = document_->pages();
    int index = -1;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).id() == item->imagePath()) {
            index = i;
            break;
        }
    }
    if (index < 0)
        co_return;
    // The controller may be destroyed while the editor is open. This pointer then turns null,
    // which is the only thing that can be checked before using a member.
    QPointer<PiedadeReviewController> self(this);
    const QVariantMap properties{{QStringLiteral("initialIndex"), index},
                                 {QStringLiteral("mode"), QVariant::fromValue(CropEditMode::Editing)},
                                 {QStringLiteral("pageIndices"), QVariant::fromValue(QList<int>{index})}};
    // The editor gets a position in the document's list, not an id: for the third page,
    // initialIndex is 2 and pageIndices is {2}.
    const Screen editor(Route::pageEdit, properties);
    co_await navigator_->push(editor);
    if (!self || !stillShown())
        co_return;
    // The batch skips the items whose page did not change: only the edited one is read.
    QStringList ids;
    // The ids are copied first because the item list may change during the waits below, which
    // would invalidate an iteration over it.
    for (const PiedadeItem &each : batch_->items())
        ids.append(each.id());
    for (const QString &each : ids) {
        // Checked before each read, so leaving the screen or ending the batch stops the rest of
        // the loop.
        if (!self || !stillShown() || !batch_->isActive())
            co_return;
        QPointer<PiedadeProvider> batch = batch_;
        co_await batch->readItem(each);
    }
}

QCoro::QmlTask PiedadeReviewController::deleteItem(const QString &id)
{
    return deleteTask(id);
}

// The id is taken by value: it is used after the dialog's wait, when a reference into the caller's
// arguments could be dangling.
QCoro::Task<void> PiedadeReviewController::deleteTask(QString id)
{
    if (!hasServices())
        co_return;
    DialogRequest request;
    // The title says beforehand when one deletion takes both the front and the back of a ficha.
    request.title = batch_->deletesPair(id) ? QStringLiteral("Excluir a ficha (frente e verso)?")
                                            : QStringLiteral("Excluir este documento?");
    request.message = QStringLiteral("A imagem e os dados digitados serão apagados.");
    request.buttons = {{QStringLiteral("Cancelar"), false, ButtonEmphasis::Text},
                       {QStringLiteral("Excluir"), true, ButtonEmphasis::Text, true}};
    request.dismissAnswer = false;
    QPointer<PiedadeReviewController> self(this);
    const QVariant answer = co_await dialogs_->ask(request);
    if (!self || !stillShown() || !answeredYes(answer))
        co_return;
    // The batch decides only now, after the answer, since its state may have changed while the
    // dialog was open. A refusal is shown as the busy message.
    if (!batch_->removeItem(id))
        showMessage(kBusy);
}

QCoro::QmlTask PiedadeReviewController::addDocuments()
{
    return addDocumentsTask();
}

QCoro::Task<void> PiedadeReviewController::addDocumentsTask()
{
    if (!hasServices() || !batch_->canAddDocuments())
        co_return;
    QPointer<PiedadeReviewController> self(this);
    // A form with a document type leads to that type's capture screen, the guided one for Ficha C1
    // and the scanner for the others. Without a form or a type, documents come from a picked
    // folder instead.
    const std::optional<PiedadeDocumentType> type = batch_->form() ? batch_->form()->piedadeType() : std::nullopt;
    if (type) {
        const Screen screen = *type == PiedadeDocumentType::fichaC1
            ? Screen(Route::c1Capture, {{QStringLiteral("addingMore"), true}})
            : Screen(Route::scanner, {{QStringLiteral("fromPiedadeReview"), true}});
        // Resumes once the capture screen is done; the batch may have been ended there, so it is
        // checked again before reading what was added.
        co_await navigator_->push(screen);
        if (!self || !stillShown() || !batch_->isActive())
            co_return;
        QPointer<PiedadeProvider> batch = batch_;
        co_await batch->readAll();
        co_return;
    }
    if (!pickFolder_)
        co_return;
    // A local copy keeps the callable, and whatever its coroutine captured, alive during the wait,
    // even if the controller is destroyed meanwhile.
    const FolderPicker pick = pickFolder_;
    const std::optional<FolderScan> scan = co_await pick();
    // No scan means no folder was chosen, and the batch stays as it is.
    if (!scan || !self || !stillShown() || !batch_->isActive())
        co_return;
    QPointer<PiedadeProvider> batch = batch_;
    co_await batch->importFolder(*scan);
}

QCoro::QmlTask PiedadeReviewController::confirmAndSave()
{
    return confirmAndSaveTask();
}

QCoro::Task<void> PiedadeReviewController::confirmAndSaveTask()
{
    if (!hasServices())
        co_return;
    // This count serves the question only; the result message uses what the batch reports after
    // saving.
    const int count = int(batch_->outputs().size());
    DialogRequest request;
    request.title = confirmTitleFor(count, batch_->folderPath().value_or(QString()));
    request.message = QStringLiteral("Confira os nomes antes: depois de salvos, os dados digitados saem da memória.");
    request.buttons = {{QStringLiteral("Cancelar"), false, ButtonEmphasis::Text},
                       {QStringLiteral("Salvar"), true, ButtonEmphasis::Filled}};
    request.dismissAnswer = false;
    QPointer<PiedadeReviewController> self(this);
    const QVariant answer = co_await dialogs_->ask(request);
    if (!self || !stillShown() || !answeredYes(answer))
        co_return;
    // Goes through the same guard as a direct save, so a second confirmation while one is running
    // ends there.
    co_await saveTask();
}

QCoro::QmlTask PiedadeReviewController::save()
{
    return saveTask();
}

QCoro::Task<void> PiedadeReviewController::saveTask()
{
    if (!hasServices() || saving_)
        co_return;
    // Two flags with different spans: saving_ blocks a second save and back, and outlives a
    // success; saveRunning_ drives the overlay and lasts only until the batch returns. Both are
    // set before the signal so the overlay appears before the work starts.
    saving_ = true;
    saveRunning_ = true;
    emit changed();
    QPointer<PiedadeReviewController> self(this);
    QPointer<PiedadeProvider> batch = batch_;
    const std::optional<QStringList> files = co_await batch->save();
    if (!self)
        co_return;
    // Reset before asking whether the screen is shown, so the overlay's flag does not outlast the
    // save.
    saveRunning_ = false;
    if (!stillShown())
        co_return;
    // No list means failure: saving_ is released so the user can try again or go back.
    if (!files) {
        // The batch holds the message; the error listener shows it with its retry.
        saving_ = false;
        refresh();
        co_return;
    }
    // The batch's own count takes precedence; the size of the returned list is used only if it has
    // none.
    const int count = batch_->lastSavedCount().value_or(int(files->size()));
    const QString folder = batch_->lastSavedFolder().value_or(QString());
    const std::optional<HomeFolder> home = batch_->lastSavedHomeFolder();
    // saving stays on: the home screen is about to replace this one.
    emit changed();
    co_await showResult(count, folder, home);
}

// Shows the outcome in a sheet and then goes home whichever answer comes. The folder and home
// folder are passed by value, so they stay valid through the wait.
QCoro::Task<void> PiedadeReviewController::showResult(int count, QString folder, std::optional<HomeFolder> homeFolder)
{
    if (!hasServices())
        co_return;
    const QString message = resultMessageFor(count, folder);
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = resultSheet();
    request.contentProperties = {{QStringLiteral("message"), message}};
    // The batch is already saved, so the sheet must be answered rather than closed back onto this
    // screen.
    request.dismissable = false;
    if (announcer_)
        announcer_->announce(message);
    QPointer<PiedadeReviewController> self(this);
    const QVariant answer = co_await dialogs_->ask(request);
    if (!self || !stillShown())
        co_return;
    QVariantMap properties;
    // Home opens at the saved folder only if the user asked for it and the batch named one;
    // otherwise it gets no initial folder.
    if (answeredYes(answer) && homeFolder)
        properties.insert(QStringLiteral("initialFolder"), homeFolderText(*homeFolder));
    // Comes last because replacing all screens may end this controller; no member is used
    // afterwards.
    navigator_->replaceAll(Screen(Route::home, properties));
}

// ---- errors ---------------------------------------------------------------------------------

QVariant PiedadeReviewController::readBatchError() const
{
    // An invalid QVariant, undefined in QML, means no error. Reading leaves the error in place, so
    // the listener must call clearBatchError() once it has dealt with it.
    if (!batch_ || !batch_->uiError())
        return {};
    const UiError &error = *batch_->uiError();
    return QVariantMap{{QStringLiteral("message"), error.message}, {QStringLiteral("retryable"), error.retryable}};
}

void PiedadeReviewController::clearBatchError()
{
    if (batch_)
        batch_->clearUiError();
}

QVariant PiedadeReviewController::readDocumentError() const
{
    // An import shows its own progress and failures.
    if (!document_ || importing())
        return {};
    const std::optional<UiError> error = document_->uiError();
    if (!error)
        return {};
    // Unlike a batch error, which passes on its own flag, a document error is reported here as not
    // retryable whatever it carries.
    return QVariantMap{{QStringLiteral("message"), error->message}, {QStringLiteral("retryable"), false}};
}

void PiedadeReviewController::clearDocumentError()
{
    if (document_)
        document_->clearUiError();
}

} // namespace paginor
