/*
 * Backs the result sheet and runs it from opening to the optional viewer. The coroutine builds a
 * state object on its own frame, lends it to the sheet as a content property and waits for the
 * answer. The sheet's share and reveal buttons start detached work through the state, while
 * opening a file happens in the coroutine after the sheet has answered.
 */
#include "presentation/widgets/common/pdf_tools_result.h"

#include "core/utils/page_count_text.h"
#include "presentation/widgets/common/detached_action.h"
#include "presentation/widgets/common/dialog_presenter.h"

#include <QFileInfo>
#include <QPointer>
#include <QVariant>

namespace paginor {

PdfToolsResultSheetState::PdfToolsResultSheetState(QString folderPath, int ocrFailedPages, QStringList paths,
                                                   PdfToolsResultActions actions, QObject *parent)
    : QObject(parent)
    , folderPath_(std::move(folderPath))
    , ocrFailedPages_(ocrFailedPages)
    , paths_(std::move(paths))
    , actions_(std::move(actions))
{ }

QString PdfToolsResultSheetState::headline() const
{
    if (paths_.size() == 1)
        return QStringLiteral("1 arquivo salvo");
    return QString::number(paths_.size()) + QStringLiteral(" arquivos salvos");
}

QString PdfToolsResultSheetState::ocrWarning() const
{
    // Zero or a negative count means there is nothing to warn about, and the text stays empty.
    if (ocrFailedPages_ <= 0)
        return QString();
    const QString saved = paths_.size() == 1 ? QStringLiteral("O PDF foi salvo normalmente.")
                                             : QStringLiteral("Os arquivos foram salvos normalmente.");
    return QStringLiteral("Não foi possível reconhecer o texto de ") + pageCountText(ocrFailedPages_)
        + QStringLiteral(". ") + saved;
}

QStringList PdfToolsResultSheetState::names() const
{
    QStringList names;
    for (const QString &path : paths_)
        names << QFileInfo(path).fileName();
    return names;
}

void PdfToolsResultSheetState::share()
{
    // The list is passed as a copy, because this object goes away with the sheet, perhaps before
    // the share is done.
    if (actions_.share)
        runDetached(actions_.share, QStringList(paths_));
}

void PdfToolsResultSheetState::reveal()
{
    // Only the first path is shown, and first() needs a list that is not empty.
    if (actions_.reveal && !paths_.isEmpty())
        runDetached(actions_.reveal, QString(paths_.first()));
}

QCoro::Task<void> showPdfToolsResult(DialogPresenter &dialogs, PdfToolsResultActions actions, QString folderPath,
                                     int ocrFailedPages, QStringList paths)
{
    if (paths.isEmpty())
        co_return;
    // Lives while the sheet is open; the sheet's QML only borrows it.
    PdfToolsResultSheetState state(std::move(folderPath), ocrFailedPages, std::move(paths), std::move(actions));
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/common/PdfToolsResultSheet.qml"));
    request.contentProperties = {{QStringLiteral("state"), QVariant::fromValue<QObject *>(&state)}};
    // The state stays valid across this wait because it lives in the coroutine's frame. The
    // presenter is held by reference, so the caller must keep it alive until the task completes.
    const QVariant answer = co_await dialogs.ask(std::move(request));
    if (!answeredYes(answer) || !state.canOpen())
        co_return;
    // canOpen() has just established that there is exactly one path.
    const QString path = state.paths().first();
    co_await state.actions().open(QFileInfo(path).fileName(), path);
}

} // namespace paginor
