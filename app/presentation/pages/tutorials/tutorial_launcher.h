#pragma once

#include "core/constants/tutorial_catalog.h"
#include "presentation/navigation/route.h"
#include "presentation/widgets/help/tutorial_opener.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

namespace paginor {

class Navigator;

// Plays a tutorial chapter from a start second: inside the application on hosts that play
// videos there (the player screen pushed on the stack), else on the product web site's
// tutorials page in the system browser (the start second is not passed to the page).
class TutorialLauncher : public TutorialOpener
{
public:
    using ExternalOpener = std::function<void(const QUrl &)>;

    // `playerScreen` is the player's route; without one, every video opens outside.
    TutorialLauncher(Navigator &navigator, const TutorialCatalog &catalog, bool playsVideosInApp,
                     std::optional<Route> playerScreen, ExternalOpener openExternal);

    // Completes when the player screen closes, or once the address is handed over.
    QCoro::Task<void> openTutorialVideo(TutorialChapter chapter, int startSeconds) override;

    const TutorialCatalog &catalog() const override { return catalog_; }

private:
    Navigator &navigator_;
    const TutorialCatalog &catalog_;
    bool playsVideosInApp_;
    std::optional<Route> playerScreen_;
    ExternalOpener openExternal_;
};

} // namespace paginor
