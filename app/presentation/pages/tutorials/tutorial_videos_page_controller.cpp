/*
 * Supplies the list of tutorial videos as rows for QML and passes a chosen chapter to the
 * launcher. Chapters come from the launcher's catalog, or from the built-in one before setServices
 * has run; until then, opening a video or the site does nothing. The properties are constant to
 * QML, which does not watch them for changes, so the services need to be set before the view reads
 * them.
 */
#include "presentation/pages/tutorials/tutorial_videos_page_controller.h"

#include "core/utils/required_services.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/pages/tutorials/tutorial_launcher.h"

namespace paginor {

TutorialVideosPageController::TutorialVideosPageController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

void TutorialVideosPageController::setServices(Services services)
{
    requireServices("TutorialVideosPageController", services.launcher);
    launcher_ = services.launcher;
    isDesktop_ = services.isDesktop;
    playsVideosInApp_ = services.playsVideosInApp;
    openExternal_ = std::move(services.linkOpener);
}

TutorialFormat TutorialVideosPageController::sizeFormat() const
{
    // The same choice that TutorialPlayerPageController::start makes, so the size listed is that
    // of the encoding first played there.
    return isDesktop_ ? TutorialFormat::horizontal : TutorialFormat::vertical;
}

QString TutorialVideosPageController::notice() const
{
    // Tested first, so a desktop that opens videos in the browser gets this text and not the
    // in-app one.
    if (!playsVideosInApp_)
        return QStringLiteral("Os vídeos abrem no navegador, a partir do site do Paginor, e usam a internet do "
                              "computador.");
    if (isDesktop_)
        return QStringLiteral("Os vídeos tocam pela internet, a partir do site do Paginor.");
    return QStringLiteral("Os vídeos tocam pela internet, a partir do site do Paginor, e usam dados do celular. "
                          "Prefira o Wi-Fi.");
}

QVariantMap TutorialVideosPageController::row(const TutorialChapter &chapter) const
{
    return {{QStringLiteral("number"), chapter.number},
            {QStringLiteral("title"), chapter.title},
            {QStringLiteral("description"), chapter.description},
            {QStringLiteral("details"),
             TutorialCatalog::formatDuration(chapter.durationSeconds) + QStringLiteral(" · ")
                 + TutorialCatalog::formatSize(chapter.sizeMb(sizeFormat()))}};
}

QVariantMap TutorialVideosPageController::fullTutorial() const
{
    const TutorialCatalog &catalog = hasServices() ? launcher_->catalog() : TutorialCatalog::builtIn();
    return row(catalog.fullTutorial());
}

QVariantList TutorialVideosPageController::chapters() const
{
    const TutorialCatalog &catalog = hasServices() ? launcher_->catalog() : TutorialCatalog::builtIn();
    QVariantList rows;
    for (const TutorialChapter &chapter : catalog.chapters())
        rows.append(row(chapter));
    return rows;
}

QCoro::Task<void> TutorialVideosPageController::openChapter(int number)
{
    if (!hasServices())
        co_return;
    // Kept in a local, which the coroutine frame holds until the launcher's task has ended.
    const std::optional<TutorialChapter> chapter = launcher_->catalog().chapterByNumber(number);
    if (!chapter)
        co_return;
    co_await launcher_->openTutorialVideo(*chapter, 0);
}

QCoro::QmlTask TutorialVideosPageController::open(int number)
{
    // The task converts to a QmlTask, the form in which QML can wait for it.
    return openChapter(number);
}

void TutorialVideosPageController::openSite()
{
    if (hasServices() && openExternal_)
        openExternal_(QUrl(launcher_->catalog().tutorialsPageUrl()));
}

} // namespace paginor
