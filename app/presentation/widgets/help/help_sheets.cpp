/*
 * Shows a sheet of help tips and, when the user answers yes, opens the tutorial chapter of its
 * topic. QML calls show(), which converts the arguments and returns the coroutine of
 * showHelpSheet() as a task.
 */
#include "presentation/widgets/help/help_sheets.h"

#include "presentation/application_objects.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/help/tutorial_opener.h"

namespace paginor {

HelpSheets *HelpSheets::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return ApplicationObjects::partFor(qmlEngine, &ApplicationObjects::helpSheets);
}

// The three collaborators are kept as references, so they must outlive this object.
HelpSheets::HelpSheets(DialogPresenter &dialogs, Navigator &navigator, TutorialOpener &launcher, QObject *parent)
    : QObject(parent)
    , dialogs_(dialogs)
    , navigator_(navigator)
    , launcher_(launcher)
{
    ensureQmlTasksRegistered();
}

QList<HelpTip> HelpSheets::tipsFrom(const QVariantList &tips)
{
    QList<HelpTip> list;
    for (const QVariant &tip : tips) {
        const QVariantMap map = tip.toMap();
        // A missing key reads as an empty string, so an incomplete tip is still listed, with that
        // part blank.
        list.append(HelpTip{map.value(QStringLiteral("icon")).toString(), map.value(QStringLiteral("title")).toString(),
                            map.value(QStringLiteral("text")).toString()});
    }
    return list;
}

// The parameters are taken by value because the coroutine goes on using them after its wait, when
// the caller's own may be gone.
QCoro::Task<void> HelpSheets::showHelpSheet(QPointer<const QObject> screen, QList<HelpTip> tips, QString title,
                                            std::optional<TutorialTopic> topic)
{
    const TutorialCatalog &catalog = launcher_.catalog();
    // Without a topic there is no chapter and the start is 0; the sheet is then told that no video
    // can be watched.
    const std::optional<TutorialChapter> chapter = topic ? catalog.chapterFor(*topic) : std::nullopt;
    const int start = topic ? catalog.startSecondsFor(*topic) : 0;

    QVariantList tipMaps;
    for (const HelpTip &tip : tips)
        tipMaps.append(tip.toMap());
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/help/HelpSheet.qml"));
    request.contentProperties = {{QStringLiteral("title"), title},
                                 {QStringLiteral("tips"), tipMaps},
                                 {QStringLiteral("canWatchVideo"), chapter.has_value()}};
    const QVariant answer = co_await dialogs_.ask(std::move(request));
    // The screen may have been destroyed or left while the sheet was open. The null test comes
    // before isShown, and the video opens only if the screen that asked for help is still shown.
    if (!chapter || !answeredYes(answer) || !screen || !navigator_.isShown(screen))
        co_return;
    co_await launcher_.openTutorialVideo(*chapter, start);
}

QCoro::QmlTask HelpSheets::show(const QVariantList &tips, const QString &title, const QString &topic, QObject *screen)
{
    return showHelpSheet(QPointer<const QObject>(screen), tipsFrom(tips), title, tutorialTopicFromName(topic));
}

} // namespace paginor
