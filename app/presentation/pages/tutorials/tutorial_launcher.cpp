/*
 * Chooses where a tutorial chapter plays: the player route is pushed with the chapter number and
 * start second when both the host flag and a route are present, otherwise the chapter's page
 * address goes to the external opener.
 */
#include "presentation/pages/tutorials/tutorial_launcher.h"

#include "presentation/navigation/navigator.h"

namespace paginor {

TutorialLauncher::TutorialLauncher(Navigator &navigator, const TutorialCatalog &catalog, bool playsVideosInApp,
                                   std::optional<Route> playerScreen, ExternalOpener openExternal)
    : navigator_(navigator)
    , catalog_(catalog)
    , playsVideosInApp_(playsVideosInApp)
    , playerScreen_(std::move(playerScreen))
    , openExternal_(std::move(openExternal))
{ }

QCoro::Task<void> TutorialLauncher::openTutorialVideo(TutorialChapter chapter, int startSeconds)
{
    if (playsVideosInApp_ && playerScreen_) {
        Screen player(
            *playerScreen_,
            {{QStringLiteral("chapterNumber"), chapter.number}, {QStringLiteral("startSeconds"), startSeconds}});
        co_await navigator_.push(std::move(player));
        co_return;
    }
    // The opener is optional; without one the task completes with nothing opened.
    if (openExternal_)
        openExternal_(QUrl(catalog_.chapterPageUrl(chapter)));
}

} // namespace paginor
