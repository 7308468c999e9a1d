/*
 * Runs the home screen's file actions: opening, sharing, revealing, deleting, selecting and
 * splitting PDFs. Files arrive from QML as maps, become PdfFileInfo, and pass to coroutines that
 * work through the services given to setServices, which must come first because most actions do
 * nothing without them. Since the screen can go away during a wait, the longer coroutines hold a
 * QPointer to the controller and check it, often with stillShown(), before going on. The selection
 * is a list of paths shared by the selection methods, and batch (isPiedade) files are kept out of
 * it.
 */
#include "presentation/pages/home/home_files_controller.h"

#include "domain/repositories/preference_table.h"
#include "domain/services/pdf_file_name_parser.h"
#include "presentation/models/file_record.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/pages/home/pdf_split_tool.h"
#include "presentation/pages/image_viewer/image_viewer_actions.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/overlay_dialog_presenter.h"
#include "presentation/widgets/common/share_sheet.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/home/split_pdf_dialog.h"

#include <QHash>
#include <QSet>

namespace paginor {

namespace {

// The guarded pointer is taken by value so that it lives in the coroutine's frame; if the actions
// object is gone when the call comes, nothing happens.
QCoro::Task<void> revealQuietly(QPointer<FileActions> actions, QString path)
{
    if (actions)
        co_await actions->revealTask(std::move(path));
}

QCoro::Task<void> openWithoutEdit(QPointer<FileActions> actions, QString fileName, QString path)
{
    if (actions)
        co_await actions->openPdfTask(std::move(fileName), std::move(path), false);
}

} // namespace

// The callbacks keep the raw presenter pointer, so the presenter must outlive the returned
// SplitDialogs.
HomeFilesController::SplitDialogs HomeFilesController::splitDialogsOver(DialogPresenter *dialogs)
{
    SplitDialogs split;
    split.askSplit = [dialogs](bool legacy, int pageCount) { return showSplitPdfDialog(*dialogs, legacy, pageCount); };
    split.showResult = [dialogs](PdfToolsResultActions actions, QString folderPath, int ocrFailedPages,
                                 QStringList paths) {
        return showPdfToolsResult(*dialogs, std::move(actions), std::move(folderPath), ocrFailedPages,
                                  std::move(paths));
    };
    return split;
}

HomeFilesController::HomeFilesController(QObject *parent)
    : QObject(parent)
{
    // The methods returning QCoro::QmlTask need this registration before QML can use their
    // results.
    ensureQmlTasksRegistered();
}

HomeFilesController::~HomeFilesController() = default;

// May be called again with other services. The old home provider is disconnected before services_
// is overwritten, because afterwards its pointer is lost and its signals would still reach this
// controller.
void HomeFilesController::setServices(Services services)
{
    if (services_.home)
        disconnect(services_.home, nullptr, this, nullptr);
    services_ = std::move(services);
    // Only these four are required. Sharing, revealing, the image viewer and the split tool are
    // optional and are tested where they are used.
    hasServices_ = services_.home && services_.navigator && services_.dialogs && services_.messages;
    // Created once and kept across later calls, so guarded pointers already handed to callbacks
    // stay valid; as a child object it is deleted with the controller.
    if (!actions_)
        actions_ = new FileActions(this);
    actions_->setServices(services_.fileActions);
    if (services_.home)
        connect(services_.home, &HomeProvider::changed, this, &HomeFilesController::changed);
    emit changed();
}

void HomeFilesController::adoptSplitTool(std::unique_ptr<PdfSplitTool> tool)
{
    // This only takes ownership. Splitting reaches its tool through services_.splitTool, which is
    // not set here.
    ownSplitTool_ = std::move(tool);
}

bool HomeFilesController::hasServices() const
{
    return hasServices_;
}

bool HomeFilesController::stillShown() const
{
    return services_.navigator && services_.navigator->isShown(this);
}

QList<PdfFileInfo> HomeFilesController::currentFiles() const
{
    return services_.home ? services_.home->fileList() : QList<PdfFileInfo>();
}

QList<PdfFileInfo> HomeFilesController::selectableFiles(const QList<PdfFileInfo> &files)
{
    QList<PdfFileInfo> selectable;
    for (const PdfFileInfo &file : files) {
        if (!file.isPiedade)
            selectable << file;
    }
    return selectable;
}

bool HomeFilesController::offersSelection() const
{
    // With a single selectable file there is nothing to pick between, so batch files do not count:
    // one ordinary file and five batch files give 1, and no selection is offered.
    return selectableFiles(currentFiles()).size() >= 2;
}

bool HomeFilesController::allSelected() const
{
    const qsizetype selectable = selectableFiles(currentFiles()).size();
    // Counts are compared, not paths, which relies on batch files never entering selectedPaths_.
    // With 3 selectable files, 3 selected paths give true and 2 give false; an empty list gives
    // false rather than counting as fully selected.
    return selectable > 0 && selectedPaths_.size() == selectable;
}

// ---- one file ----------------------------------------------------------------------------

QCoro::QmlTask HomeFilesController::openFile(const QVariantMap &file)
{
    return openFileTask(FileRecord::fromMap(file));
}

QCoro::Task<void> HomeFilesController::openFileTask(PdfFileInfo file)
{
    if (!hasServices())
        co_return;
    // Images go to the injected viewer and return here, so they never reach the edit answer
    // handled below for PDFs.
    if (file.isImage()) {
        if (!services_.openImage)
            co_return;
        // Stays empty when sharing is unavailable, and the viewer receives it that way. The same
        // holds for the reveal action.
        FileAction shareImage;
        if (services_.canShare && services_.shareSheet) {
            ShareSheet *sheet = services_.shareSheet;
            ShareRequest request;
            request.paths = QStringList{file.path};
            request.text = file.isPiedade ? QString() : file.name;
            // The action copies the sheet pointer and the request instead of capturing this, so it
            // does not depend on the controller still existing when it is called.
            shareImage = [sheet, request] { return shareAndWait(sheet, request); };
        }
        FileAction revealImage;
        if (services_.canReveal) {
            QPointer<FileActions> actions = actions_;
            QString path = file.path;
            revealImage = [actions, path] { return revealQuietly(actions, path); };
        }
        co_await services_.openImage(file.path, file.displayName(), std::move(shareImage), std::move(revealImage));
        co_return;
    }
    QPointer<HomeFilesController> self(this);
    QPointer<FileActions> actions = actions_;
    // Batch files are never edited, so their viewer offers no "Editar".
    const std::optional<QString> answer = co_await actions->openPdfTask(file.name, file.path, !file.isPiedade);
    // The viewer may have been open for a long time, so the edit request goes out only if this
    // controller still exists and its screen is still shown.
    if (self && answer == FileActions::kEditAnswer && !file.isPiedade && stillShown())
        emit editRequested(FileRecord::toMap(file));
}

QCoro::Task<void> HomeFilesController::shareAndWait(ShareSheet *sheet, ShareRequest request)
{
    if (!sheet)
        co_return;
    // Some callers drop the task, so an exception leaving it would have nobody to handle it.
    try {
        co_await sheet->share(std::move(request));
    } catch (...) {
        // The sheet tells its own failures.
    }
}

void HomeFilesController::share(QStringList paths, QString text)
{
    if (!services_.canShare || !services_.shareSheet || paths.isEmpty())
        return;
    ShareRequest request;
    request.paths = std::move(paths);
    request.text = std::move(text);
    // The returned task is dropped on purpose: a QCoro task starts running when it is called and
    // needs no one to await it.
    shareAndWait(services_.shareSheet, std::move(request));
}

// Builds the buttons' actions for the split result dialog. None captures this, so they keep
// working after the controller is gone; share and reveal are set only where available, while open
// is always set.
PdfToolsResultActions HomeFilesController::resultActions()
{
    PdfToolsResultActions actions;
    QPointer<FileActions> fileActions = actions_;
    if (services_.canShare && services_.shareSheet) {
        ShareSheet *sheet = services_.shareSheet;
        actions.share = [sheet](QStringList paths) {
            ShareRequest request;
            request.paths = std::move(paths);
            return shareAndWait(sheet, std::move(request));
        };
    }
    if (services_.canReveal)
        actions.reveal = [fileActions](QString path) { return revealQuietly(fileActions, std::move(path)); };
    actions.open = [fileActions](QString fileName, QString path) {
        return openWithoutEdit(fileActions, std::move(fileName), std::move(path));
    };
    return actions;
}

void HomeFilesController::shareFile(const QVariantMap &record)
{
    if (!hasServices())
        return;
    const PdfFileInfo file = FileRecord::fromMap(record);
    // share() itself checks that sharing is available and quietly does nothing otherwise.
    share({file.path}, file.isPiedade ? QString() : file.name);
}

void HomeFilesController::revealFile(const QVariantMap &record)
{
    if (hasServices() && services_.canReveal)
        actions_->revealTask(FileRecord::fromMap(record).path);
}

QCoro::QmlTask HomeFilesController::confirmDelete(const QVariantMap &file)
{
    return confirmDeleteTask(FileRecord::fromMap(file));
}

// Answers true once the user has confirmed and the deletion has been started, not once the file is
// gone.
QCoro::Task<bool> HomeFilesController::confirmDeleteTask(PdfFileInfo file)
{
    if (!hasServices())
        co_return false;
    QPointer<HomeFilesController> self(this);
    DialogRequest request;
    request.title = QStringLiteral("Excluir arquivo");
    request.message = QStringLiteral("Deseja excluir \"%1\"?").arg(file.name);
    request.buttons = {DialogButton{QStringLiteral("Cancelar"), false},
                       DialogButton{QStringLiteral("Excluir"), true, ButtonEmphasis::Text, true}};
    const QVariant answer = co_await services_.dialogs->ask(std::move(request));
    // The controller is tested first, because services_ is a member and may not be touched after
    // it is destroyed.
    if (!self || !answeredYes(answer) || !services_.home)
        co_return false;
    // Not waited for: the lists refresh when it completes, and a failure leaves them as
    // they were without a message.
    const auto remove = [](QPointer<HomeProvider> home, PdfFileInfo file) -> QCoro::Task<void> {
        // The provider and the file come in as parameters, not captures: parameters are copied
        // into the coroutine's frame, while captures would die with the lambda when this function
        // returns.
        try {
            if (home)
                co_await home->deleteFile(std::move(file));
        } catch (...) { }
    };
    remove(services_.home, std::move(file));
    co_return true;
}

// ---- selection ---------------------------------------------------------------------------

void HomeFilesController::enterSelectionMode(const QVariantMap &record)
{
    const PdfFileInfo file = FileRecord::fromMap(record);
    // In selection mode this is ignored, so a second call cannot reduce an existing selection to
    // one file.
    if (selectionMode_ || file.isPiedade)
        return;
    selectionMode_ = true;
    selectedPaths_ = {file.path};
    emit changed();
}

void HomeFilesController::toggleFileSelection(const QVariantMap &record)
{
    const PdfFileInfo file = FileRecord::fromMap(record);
    if (file.isPiedade)
        return;
    // removeOne returns false when the path was not selected, which is the case for adding it.
    // Removing the last path leaves selection mode on.
    if (!selectedPaths_.removeOne(file.path))
        selectedPaths_.append(file.path);
    emit changed();
}

void HomeFilesController::startSelecting()
{
    // Unlike enterSelectionMode, this begins with nothing selected and also resets a selection in
    // progress.
    selectionMode_ = true;
    selectedPaths_.clear();
    emit changed();
}

void HomeFilesController::toggleSelectAll()
{
    if (allSelected()) {
        selectedPaths_.clear();
    } else {
        // Only missing paths are added, so a partial selection grows without duplicates that would
        // upset the count in allSelected(). With A selected out of A, B and C, the result is A, B,
        // C; the next call clears it.
        for (const PdfFileInfo &file : selectableFiles(currentFiles())) {
            if (!selectedPaths_.contains(file.path))
                selectedPaths_.append(file.path);
        }
    }
    emit changed();
}

void HomeFilesController::exitSelectionMode()
{
    selectionMode_ = false;
    selectedPaths_.clear();
    emit changed();
}

void HomeFilesController::shareSelectedFiles()
{
    if (!hasServices())
        return;
    // Walking the current list gives the shared paths in list order, not in the order they were
    // picked, and drops paths no longer listed. Selecting C and then A from A, B, C shares A, C.
    // If nothing is left, share() returns on the empty list.
    const QSet<QString> selected(selectedPaths_.cbegin(), selectedPaths_.cend());
    QStringList paths;
    for (const PdfFileInfo &file : currentFiles()) {
        if (selected.contains(file.path))
            paths << file.path;
    }
    share(std::move(paths), {});
}

// ---- splitting ---------------------------------------------------------------------------

QCoro::QmlTask HomeFilesController::splitPdf(const QVariantMap &file)
{
    return splitPdfTask(FileRecord::fromMap(file));
}

// Each wait is followed by a check that the controller exists and its screen is shown, so leaving
// the screen before the split begins cancels it. Once started, the split runs to its end and only
// the follow-up is skipped.
QCoro::Task<void> HomeFilesController::splitPdfTask(PdfFileInfo file)
{
    if (!hasServices() || file.isPiedade || !services_.splitTool || services_.splitTool->isBusy())
        co_return;
    QPointer<HomeFilesController> self(this);
    PdfSplitTool *tool = services_.splitTool;
    const std::optional<int> count = co_await tool->contentPageCount(file.path);
    // No count ends the task silently, whereas a count of zero is a real answer and gets a
    // message.
    if (!self || !count || !stillShown())
        co_return;
    if (*count == 0) {
        services_.messages->show(kNoContentPages);
        co_return;
    }
    const bool legacy = co_await tool->isLegacyPdf(file.path);
    if (!self || !stillShown())
        co_return;
    const std::optional<SplitRequest> request = co_await services_.splitDialogs.askSplit(legacy, *count);
    if (!self || !request || !stillShown())
        co_return;
    std::optional<DocumentFormData> form = co_await formDataFor(file);
    // An empty form means the user declined the prefix question, which cancels the whole split.
    if (!self || !form || !stillShown())
        co_return;
    DocumentFormData::Changes natural;
    // Without the naturalFileName callback the result is false.
    natural.useNaturalFileName = services_.naturalFileName && services_.naturalFileName();
    const DocumentFormData formData = form->copyWith(natural);

    DialogPresenter *dialogs = services_.dialogs;
    // Used for the dialog's first text and for each later update; kSplitting stands in while the
    // tool has no label.
    const auto progressText = [tool] { return tool->progressLabel().value_or(kSplitting); };
    const ProgressHandle progress = dialogs->openProgress(progressText());
    const QMetaObject::Connection following =
        tool->watch(this, [dialogs, progress, progressText] { dialogs->setProgressMessage(progress, progressText()); });
    const QStringList written = co_await tool->split(file.path, formData, request->groups, request->deleteOriginal);
    // Following stops before the dialog is closed, so a late progress signal cannot write to a
    // closed handle.
    QObject::disconnect(following);
    if (!self || !stillShown()) {
        // The progress dialog belongs to the window, not to the screen that went away.
        dialogs->closeProgress(progress);
        co_return;
    }
    // The list is refreshed before the result dialog opens, so the new files need not wait for the
    // user to dismiss it.
    dialogs->closeProgress(progress);
    if (services_.home)
        services_.home->refresh();
    // An empty list means nothing was written, so there is no result to show.
    if (written.isEmpty())
        co_return;
    co_await services_.splitDialogs.showResult(resultActions(), formData.folderPath(), tool->ocrFailedPages(), written);
}

// Rebuilds the form from the file's name and data, then settles which prefix the parts will carry.
// The user is asked only for names isCasaDeOracao accepts whose own prefix differs from the
// configured one; nullopt means the question was cancelled.
QCoro::Task<std::optional<DocumentFormData>> HomeFilesController::formDataFor(PdfFileInfo file)
{
    QPointer<HomeFilesController> self(this);
    QString current = services_.filePrefix ? services_.filePrefix() : preference::defaultFilePrefix();
    const DocumentFormData data =
        PdfFileNameParser::buildFormDataFromFile(current, file.department, file.name, file.month, file.year);
    if (PdfFileNameParser::isCasaDeOracao(file.name)) {
        const QString fromFile = PdfFileNameParser::extractFilePrefix(file.name);
        if (fromFile != current) {
            const std::optional<QString> chosen = co_await promptForPrefix(current, fromFile);
            if (!self || !chosen)
                co_return std::nullopt;
            // With "A" in the file name and "B" configured, keeping gives "A" and updating gives
            // "B". When no question is asked, the configured prefix stands.
            current = *chosen;
        }
    }
    DocumentFormData::Changes prefix;
    prefix.filePrefix = current;
    co_return data.copyWith(prefix);
}

QCoro::Task<std::optional<QString>> HomeFilesController::promptForPrefix(QString current, QString fromFile)
{
    if (!services_.dialogs)
        co_return std::nullopt;
    DialogRequest request;
    request.title = QStringLiteral("Atualizar Prefixo?");
    // Both values go into one arg() call, which replaces them together, so a "%2" inside the
    // file's prefix is not mistaken for a placeholder.
    request.message = QStringLiteral("Este arquivo foi criado com o prefixo \"%1\", mas seu prefixo atual configurado "
                                     "é \"%2\".\n\nQual prefixo você deseja usar para este documento?")
                          .arg(fromFile, current);
    // Each button carries the prefix it stands for, so the answer can be used directly; Cancel
    // carries an invalid variant.
    request.buttons = {
        DialogButton{QStringLiteral("Cancelar"), QVariant()},
        DialogButton{QStringLiteral("Manter \"%1\"").arg(fromFile), fromFile},
        DialogButton{QStringLiteral("Atualizar para \"%1\"").arg(current), current, ButtonEmphasis::Filled}};
    const QVariant answer = co_await services_.dialogs->ask(std::move(request));
    // Checking the type rather than for empty text lets an empty prefix still count as a choice.
    if (answer.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return answer.toString();
}

} // namespace paginor
