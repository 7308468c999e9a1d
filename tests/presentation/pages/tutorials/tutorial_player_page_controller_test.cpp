/*
 * Checks a tutorial page that builds a video player for a chapter, replaces it when the format
 * changes, and opens the matching place on a website. The page gets its players from a factory,
 * which lets the fixture record each address and start second and supply fake video controllers.
 * Loads finish when a test says so, and settleVideoLoads then lets the pending work run. Services,
 * chapter and start second have to be set before start(), which creates the first player.
 */
#include "presentation/pages/tutorials/tutorial_player_page_controller.h"

#include "support/fake_video_controller.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

// The page is declared last and so destroyed first, since its callbacks write to the lists and the
// controller factory above it.
struct PageFixture
{
    explicit PageFixture(bool isDesktop, int chapter = 5, int start = 24)
    {
        page.setServices({
            .catalog = &TutorialCatalog::builtIn(),
            .isDesktop = isDesktop,
            .playerFactory =
                [this](QUrl url, int startSeconds) {
                    // Recorded before the address is moved into the player below; afterwards it
                    // could be empty.
                    starts << QPair<QUrl, int>(url, startSeconds);
                    return VideoTutorialPlayer::create(std::move(url), startSeconds,
                                                       [this](const QUrl &u) { return controllers.make(u); });
                },
            .linkOpener = [this](const QUrl &url) { launched << url; },
        });
        page.setChapterNumber(chapter);
        page.setStartSeconds(start);
        page.start();
    }
    // Needs at least one controller to have been made, and points to the newest, so after a format
    // switch it is a different object.
    test::FakeVideoController *current() { return controllers.made.last().data(); }
    QString video(const char *format, const char *file) const
    {
        return TutorialCatalog::builtIn().videosBaseUrl() + format + "/" + file;
    }

    test::FakeVideoControllers controllers;
    QList<QPair<QUrl, int>> starts;
    QList<QUrl> launched;
    TutorialPlayerPageController page;
};

TEST(TutorialPlayerPageController, OpensInTheHostsFormatAndSwitchingResumesWhereItWas)
{
    PageFixture f(true);
    ASSERT_EQ(f.starts.size(), 1);
    EXPECT_EQ(f.starts[0].first.toString(), f.video("horizontal", "05_edicao.mp4"));
    EXPECT_EQ(f.starts[0].second, 24);
    EXPECT_EQ(f.page.dataText(), "Este vídeo usa cerca de 5,2 MB de internet.");

    f.current()->finishLoad(true);
    test::settleVideoLoads();
    // The position is in milliseconds and the start in whole seconds: 65400 / 1000 is cut to 65,
    // so the new format resumes there and not at the original 24.
    f.current()->position = 65400;
    VideoTutorialPlayer *first = f.page.player();
    f.page.changeFormat(TutorialFormat::vertical);
    ASSERT_EQ(f.starts.size(), 2);
    EXPECT_EQ(f.starts[1].first.toString(), f.video("vertical", "05_edicao.mp4"));
    EXPECT_EQ(f.starts[1].second, 65);
    EXPECT_NE(f.page.player(), first);
    EXPECT_EQ(f.page.formatName(), "vertical");
    EXPECT_EQ(f.page.dataText(), "Este vídeo usa cerca de 6,8 MB de internet.");

    f.page.changeFormat(TutorialFormat::vertical);
    EXPECT_EQ(f.starts.size(), 2) << "the current format changes nothing";
}

TEST(TutorialPlayerPageController, SwitchingBeforeTheVideoIsReadyStartsAtTheFirstSecondAgain)
{
    PageFixture f(false);
    EXPECT_EQ(f.starts[0].first.toString(), f.video("vertical", "05_edicao.mp4"));
    // The video is still loading, so this seek leaves no position to carry over and the switch
    // falls back to the 24 given at the start.
    f.page.seekTo(69);
    f.page.changeFormat(TutorialFormat::horizontal);
    ASSERT_EQ(f.starts.size(), 2);
    EXPECT_EQ(f.starts[1].second, 24);
    test::settleVideoLoads();
    EXPECT_TRUE(f.controllers.made.first().isNull()) << "the first player's controller is released";
}

TEST(TutorialPlayerPageController, ClosingWhileLoadingLeavesNoPlayback)
{
    PageFixture f(true);
    // A guarded pointer, because closing may destroy the controller at once or only after its load
    // ends. The check below covers both.
    QPointer<test::FakeVideoController> controller = f.current();
    f.page.close();
    EXPECT_TRUE(f.page.player()->disposed());
    if (controller)
        controller->finishLoad(true);
    test::settleVideoLoads();
    // A load that finishes after closing must not move the player on to a ready state, or sound
    // could start behind a closed page.
    EXPECT_EQ(f.page.player()->status(), VideoTutorialPlayer::Status::Loading);
    EXPECT_TRUE(controller.isNull());
}

TEST(TutorialPlayerPageController, HeadingStepsAndSiteLink)
{
    PageFixture chapter(true, 7, 0);
    EXPECT_EQ(chapter.page.stepsHeading(), "Ir para um assunto");
    EXPECT_EQ(chapter.page.steps().size(), 8);
    // The second step starts 34 seconds in, shown as minutes and two-digit seconds.
    EXPECT_EQ(chapter.page.steps().at(1).toMap().value("time"), "0:34");
    chapter.page.openOnSite();
    ASSERT_EQ(chapter.launched.size(), 1);
    // The chapter number is padded to two digits, so 7 becomes 07 in the anchor.
    EXPECT_TRUE(chapter.launched[0].toString().endsWith("tutoriais.html#cap-07"));

    // Chapter 0 selects the complete tutorial, whose steps are chapters and not subjects within
    // one.
    PageFixture full(true, 0, 0);
    EXPECT_EQ(full.page.title(), "Tutorial completo");
    EXPECT_EQ(full.page.stepsHeading(), "Capítulos");
}

} // namespace
} // namespace paginor
