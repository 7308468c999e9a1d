/*
 * Drives the page that plays one tutorial chapter: it looks the chapter up in the catalog, builds
 * the video URL for a format and has an injected factory make the player. setServices comes first,
 * then the chapter number and start second, then start, which makes a player only once. A format
 * switch swaps the player through the same step as the first one. Titles, texts and steps are
 * computed from the catalog at each read, and the changed signal tells the view to read them
 * again.
 */
#include "presentation/pages/tutorials/tutorial_player_page_controller.h"

#include "core/utils/required_services.h"

namespace paginor {

TutorialPlayerPageController::TutorialPlayerPageController(QObject *parent)
    : QObject(parent)
{ }

TutorialPlayerPageController::~TutorialPlayerPageController()
{
    close();
}

void TutorialPlayerPageController::setServices(Services services)
{
    requireServices("TutorialPlayerPageController", services.catalog);
    catalog_ = services.catalog;
    isDesktop_ = services.isDesktop;
    playerFactory_ = std::move(services.playerFactory);
    launcher_ = std::move(services.linkOpener);
}

void TutorialPlayerPageController::setChapterNumber(int number)
{
    if (chapterNumber_ == number)
        return;
    chapterNumber_ = number;
    emit changed();
}

void TutorialPlayerPageController::setStartSeconds(int seconds)
{
    if (startSeconds_ == seconds)
        return;
    startSeconds_ = seconds;
    emit changed();
}

std::optional<TutorialChapter> TutorialPlayerPageController::chapter() const
{
    // Until setServices has run, the built-in catalog answers, so the title and steps can be read
    // early.
    const TutorialCatalog &catalog = catalog_ ? *catalog_ : TutorialCatalog::builtIn();
    return catalog.chapterByNumber(chapterNumber_);
}

void TutorialPlayerPageController::replacePlayer(std::unique_ptr<VideoTutorialPlayer> player)
{
    std::unique_ptr<VideoTutorialPlayer> previous = std::move(player_);
    // The view follows the player's own changes; this notifies only the swap.
    player_ = std::move(player);
    // Sent once the new player is in place and before the old one is disposed, so bindings can
    // move over first.
    emit changed();
    if (previous) {
        previous->dispose();
        // The view may still hold it until it rebinds.
        previous.release()->deleteLater();
    }
}

void TutorialPlayerPageController::start()
{
    if (started_ || !catalog_ || !playerFactory_)
        return;
    const std::optional<TutorialChapter> shown = chapter();
    // An unknown chapter leaves started_ false, so a later start can still succeed.
    if (!shown)
        return;
    // Set before the swap, whose changed signal could lead a handler back into start; the guard
    // above then prevents a second player.
    started_ = true;
    format_ = isDesktop_ ? TutorialFormat::horizontal : TutorialFormat::vertical;
    replacePlayer(playerFactory_(QUrl(catalog_->videoUrl(*shown, *format_)), startSeconds_));
}

void TutorialPlayerPageController::changeFormat(TutorialFormat format)
{
    if (!started_ || !format_ || format == *format_)
        return;
    const std::optional<TutorialChapter> shown = chapter();
    if (!shown)
        return;
    // Read before dispose, since a disposed player answers with its own start second. Switching at
    // 95 s starts the other video at 95, and switching again while that one still loads gives 95
    // too.
    const int position = player_ ? player_->positionSeconds() : startSeconds_;
    if (player_)
        player_->dispose();
    // Updated before the swap, because its signal makes the view read the format name and data
    // text.
    format_ = format;
    replacePlayer(playerFactory_(QUrl(catalog_->videoUrl(*shown, format)), position));
}

void TutorialPlayerPageController::changeFormat(const QString &format)
{
    for (TutorialFormat candidate : allTutorialFormats()) {
        if (tutorialFormatFolder(candidate) == format)
            changeFormat(candidate);
    }
}

void TutorialPlayerPageController::seekTo(int seconds)
{
    if (player_)
        player_->seekTo(seconds);
}

void TutorialPlayerPageController::openOnSite()
{
    const std::optional<TutorialChapter> shown = chapter();
    // catalog_ is tested apart from shown, since chapter() can find a chapter in the built-in
    // catalog without it.
    if (shown && catalog_ && launcher_)
        launcher_(QUrl(catalog_->chapterPageUrl(*shown)));
}

void TutorialPlayerPageController::close()
{
    // The player stays owned, and disposing it twice does nothing, so the destructor can follow an
    // earlier close.
    if (player_)
        player_->dispose();
}

QString TutorialPlayerPageController::title() const
{
    const std::optional<TutorialChapter> shown = chapter();
    return shown ? shown->title : QString();
}

QString TutorialPlayerPageController::description() const
{
    const std::optional<TutorialChapter> shown = chapter();
    return shown ? shown->description : QString();
}

QString TutorialPlayerPageController::formatName() const
{
    return format_ ? tutorialFormatFolder(*format_) : QString();
}

QVariantList TutorialPlayerPageController::formats() const
{
    QVariantList list;
    for (TutorialFormat format : allTutorialFormats())
        list.append(QVariantMap{{QStringLiteral("value"), tutorialFormatFolder(format)},
                                {QStringLiteral("label"), tutorialFormatLabel(format)}});
    return list;
}

QString TutorialPlayerPageController::dataText() const
{
    const std::optional<TutorialChapter> shown = chapter();
    if (!shown || !format_)
        return QString();
    return QStringLiteral("Este vídeo usa cerca de ") + TutorialCatalog::formatSize(shown->sizeMb(*format_))
        + QStringLiteral(" de internet.");
}

QString TutorialPlayerPageController::stepsHeading() const
{
    const std::optional<TutorialChapter> shown = chapter();
    if (!shown || shown->steps.isEmpty())
        return QString();
    return shown->number == 0 ? QStringLiteral("Capítulos") : QStringLiteral("Ir para um assunto");
}

QVariantList TutorialPlayerPageController::steps() const
{
    QVariantList list;
    const std::optional<TutorialChapter> shown = chapter();
    if (!shown)
        return list;
    // Each row carries the second twice: as text to show and as the plain number that seekTo
    // takes.
    for (const TutorialStep &step : shown->steps)
        list.append(QVariantMap{{QStringLiteral("time"), TutorialCatalog::formatDuration(step.startSeconds)},
                                {QStringLiteral("text"), step.text},
                                {QStringLiteral("seconds"), step.startSeconds}});
    return list;
}

} // namespace paginor
