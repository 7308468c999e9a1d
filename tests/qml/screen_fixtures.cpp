/*
 * Makes the pictures, states and controllers that screens are tested with, replacing sharing,
 * store lookups and video playback with local substitutes. Most of these substitutes append a line
 * such as "share" or "store:" plus an address to actionsRun_, which serves as the record of what a
 * screen triggered. Objects built here go through keep, which holds them for C++ while QML uses a
 * plain pointer. Video controllers come from controllers_, so videoUrls and finishLoad can inspect
 * and complete them. reset drops all of it between tests.
 */
#include "screen_fixtures.h"

#include "app_routes.h"
#include "paginor_app.h"
#include "platform/store/update_checker.h"
#include "presentation/providers/page_image_provider.h"
#include "screen_root.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJSEngine>
#include <QUuid>

namespace paginor::test {

QString ScreenFixtures::imageFile(int width, int height, bool damaged)
{
    // A new name for each call means that no picture overwrites another and no cache keyed by path
    // can return an earlier one.
    const QString path =
        QDir(QDir::tempPath()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    // The file exists and is named like a JPEG but cannot be decoded; width and height are
    // ignored.
    if (damaged) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a picture");
        return path;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    image.save(path, "JPEG", 90);
    return path;
}

QByteArray ScreenFixtures::imageBytes(int width, int height, const QString &colour) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy, so a decoded pixel may differ slightly from the colour asked for.
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QObject *ScreenFixtures::pageImages() const
{
    // Handed out, not given: the root keeps it.
    QObject *images = &screenRoot().pageImages();
    QJSEngine::setObjectOwnership(images, QJSEngine::CppOwnership);
    return images;
}

PdfToolsResultSheetState *ScreenFixtures::resultState(int files, int ocrFailedPages, bool withShare, bool withReveal)
{
    QStringList paths;
    // One file is named ATA.pdf, two become ATA (1).pdf and ATA (2).pdf, and zero leaves the list
    // empty. Only the paths are made; nothing is written to disk.
    for (int i = 1; i <= files; ++i)
        paths << (files == 1 ? QStringLiteral("/docs/Paginor/ADM/2024/MARCO/ATA.pdf")
                             : QStringLiteral("/docs/Paginor/ADM/2024/MARCO/ATA (%1).pdf").arg(i));
    PdfToolsResultActions actions;
    // An action that is not wanted stays unset. The lambdas finish without suspending, which
    // matters because a coroutine lambda's captures live in the lambda object and not in the
    // coroutine frame.
    if (withShare)
        actions.share = [this](QStringList shared) -> QCoro::Task<void> {
            actionsRun_ << QStringLiteral("share:") + shared.join(u',');
            co_return;
        };
    if (withReveal)
        actions.reveal = [this](QString path) -> QCoro::Task<void> {
            actionsRun_ << QStringLiteral("reveal:") + path;
            co_return;
        };
    // Does nothing and leaves no entry in actionsRun_, so opening cannot be checked through that
    // record.
    actions.open = [](QString, QString) -> QCoro::Task<void> { co_return; };
    auto state = std::make_unique<PdfToolsResultSheetState>(QStringLiteral("ADM/2024/MARCO"), ocrFailedPages, paths,
                                                            std::move(actions));
    // Taken before the move, after which the unique_ptr is empty.
    PdfToolsResultSheetState *shown = state.get();
    keep(std::move(state));
    return shown;
}

ImageViewerActions *ScreenFixtures::viewerActions(bool withShare, bool withReveal)
{
    ImageViewerActions::Action share;
    ImageViewerActions::Action reveal;
    if (withShare)
        share = [this]() -> QCoro::Task<void> {
            actionsRun_ << QStringLiteral("share");
            co_return;
        };
    if (withReveal)
        reveal = [this]() -> QCoro::Task<void> {
            actionsRun_ << QStringLiteral("reveal");
            co_return;
        };
    auto actions = std::make_unique<ImageViewerActions>(std::move(share), std::move(reveal));
    ImageViewerActions *shown = actions.get();
    keep(std::move(actions));
    return shown;
}

UpgradeAlertController *ScreenFixtures::upgradeAlert(const QString &version)
{
    UpdateChecker::Hooks hooks;
    // The history is empty on every load and nothing is saved, so no alert carries over from an
    // earlier one. The installed version is fixed at 1.0.0, which leaves the caller's version to
    // decide how the two compare.
    hooks.loadHistory = [] { return UpdateAlertHistory{}; };
    hooks.saveHistory = [](const UpdateAlertHistory &) {};
    hooks.installedVersion = [] { return QStringLiteral("1.0.0"); };
    hooks.lookup = [version]() -> QCoro::Task<std::optional<StoreRelease>> {
        co_return StoreRelease{version, {}, QUrl(QStringLiteral("https://store.test/paginor"))};
    };
    hooks.openListing = [this](const QUrl &url) {
        actionsRun_ << QStringLiteral("store:") + url.toString();
        return true;
    };
    auto checker = std::make_unique<UpdateChecker>(QStringLiteral("android"), hooks);
    auto alert = std::make_unique<UpgradeAlertController>();
    alert->setChecker(checker.get());
    UpgradeAlertController *shown = alert.get();
    keep(std::move(alert));
    // The controller was given the checker as a raw pointer, so the checker has to be kept as
    // well; otherwise it would be destroyed when this method returns. start() comes after both are
    // kept.
    keep(std::move(checker));
    shown->start();
    return shown;
}

VideoTutorialPlayer *ScreenFixtures::player(int startSeconds)
{
    // The address only identifies the video; the controller comes from controllers_.make, where
    // finishLoad can reach it.
    auto player = VideoTutorialPlayer::create(QUrl(QStringLiteral("https://site.test/videos/horizontal/05_edicao.mp4")),
                                              startSeconds, [this](const QUrl &url) { return controllers_.make(url); });
    VideoTutorialPlayer *shown = player.get();
    keep(std::move(player));
    return shown;
}

TutorialPlayerPageController *ScreenFixtures::playerPage(int chapterNumber, int startSeconds, bool isDesktop)
{
    auto page = std::make_unique<TutorialPlayerPageController>();
    // Set before the chapter and start time, so the catalogue and player factory are already there
    // when those setters run.
    page->setServices({
        .catalog = &TutorialCatalog::builtIn(),
        .isDesktop = isDesktop,
        .playerFactory =
            [this](QUrl url, int start) {
                return VideoTutorialPlayer::create(std::move(url), start,
                                                   [this](const QUrl &video) { return controllers_.make(video); });
            },
        .linkOpener = [this](const QUrl &address) { actionsRun_ << QStringLiteral("site:") + address.toString(); },
    });
    page->setChapterNumber(chapterNumber);
    page->setStartSeconds(startSeconds);
    TutorialPlayerPageController *shown = page.get();
    keep(std::move(page));
    return shown;
}

QStringList ScreenFixtures::videoUrls() const
{
    QStringList urls;
    for (const auto &controller : controllers_.made) {
        // Entries can be null and are skipped, so the list may be shorter than the number of
        // controllers made.
        if (controller)
            urls << controller->url.toString();
    }
    return urls;
}

void ScreenFixtures::finishLoad(bool loaded)
{
    // Only the newest controller is completed. If there is none, or its entry is null, the call
    // does nothing.
    if (!controllers_.made.isEmpty() && controllers_.made.last())
        controllers_.made.last()->finishLoad(loaded);
}

void ScreenFixtures::keep(std::unique_ptr<QObject> object)
{
    // Handed to QML, which would otherwise collect it as its own.
    QJSEngine::setObjectOwnership(object.get(), QJSEngine::CppOwnership);
    made_.push_back(std::move(object));
}

void ScreenFixtures::reset()
{
    // Pointers handed out through keep are invalid from here on, so QML must no longer use them.
    // The record is cleared last, which also removes anything written while the objects are
    // destroyed.
    made_.clear();
    controllers_.made.clear();
    actionsRun_.clear();
}

QVariantMap ScreenFixtures::firstScreenControllers(QObject *owner)
{
    return paginor::firstScreenControllers(screenRoot(), owner);
}

} // namespace paginor::test
