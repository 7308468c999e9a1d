/*
 * Checks the path from a help sheet to its tutorial video. The sheet is asked for through the
 * dialog presenter, and a positive answer passes the topic to the launcher, which either opens the
 * player screen at the topic's chapter and second or opens the site at the chapter's anchor. The
 * fakes record both ends, so a test can tell which way was taken and that the other was not. The
 * last test covers the cases in which neither happens.
 */
#include "presentation/widgets/help/help_sheets.h"

#include "presentation/pages/tutorials/tutorial_launcher.h"
#include "support/fake_navigator.h"
#include "support/recording_dialog_presenter.h"
#include "support/task_runner.h"

#include <QObject>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Members are built in the order they are declared: the launcher needs the navigator, and the
// sheets need the dialogs, the navigator and the launcher. The launcher's callback captures this,
// so a fixture must stay where it was built.
struct Fixture
{
    explicit Fixture(bool playsVideosInApp, std::optional<Route> player = Route::tutorialPlayer)
        : launcher(navigator, TutorialCatalog::builtIn(), playsVideosInApp, std::move(player),
                   [this](const QUrl &url) { opened << url; })
        , sheets(dialogs, navigator, launcher)
    { }

    test::FakeNavigator navigator;
    test::RecordingDialogPresenter dialogs;
    QList<QUrl> opened;
    TutorialLauncher launcher;
    HelpSheets sheets;
    QObject screen;
    const QList<HelpTip> tips{{"crop", "Cantos", "Arraste os cantos."}, {"touch_app", "Lupa", "Segure para ver."}};
};

TEST(HelpSheets, WatchVideoClosesTheSheetAndPlaysTheTopicsMoment)
{
    struct Case
    {
        TutorialTopic topic;
        int chapter;
        int start;
    };
    // Topics can share a chapter and differ in their start: both Piedade topics play chapter 9,
    // one from second 168 and the other from second 211.
    const Case cases[] = {
        {TutorialTopic::settings, 10, 10},
        {TutorialTopic::piedadeReview, 9, 168},
        {TutorialTopic::piedadeCapture, 9, 211},
    };
    for (const Case &c : cases) {
        Fixture f(true);
        // The answer is queued before the sheet is asked for, so the sheet is answered as if its
        // video button had been pressed.
        f.dialogs.answers = {true};
        // The task is kept rather than run to its end, because it is still waiting on the player
        // screen while the checks below look at it.
        auto shown = f.sheets.showHelpSheet(&f.screen, f.tips, "Sobre as configurações", c.topic);
        ASSERT_EQ(f.dialogs.asked.size(), 1);
        const DialogRequest &sheet = f.dialogs.asked.first();
        EXPECT_EQ(sheet.kind, DialogRequest::Kind::sheet);
        EXPECT_EQ(sheet.contentProperties.value("title"), "Sobre as configurações");
        EXPECT_EQ(sheet.contentProperties.value("tips").toList().size(), 2);
        EXPECT_EQ(sheet.contentProperties.value("tips").toList().at(1).toMap().value("title"), "Lupa");
        EXPECT_TRUE(sheet.contentProperties.value("canWatchVideo").toBool());

        ASSERT_EQ(f.navigator.opened.size(), 1);
        const Screen &player = f.navigator.opened.first().screen;
        EXPECT_EQ(player.route, Route::tutorialPlayer);
        EXPECT_EQ(player.properties.value("chapterNumber"), c.chapter);
        EXPECT_EQ(player.properties.value("startSeconds"), c.start);
        // Closing the player lets the waiting task finish, and runTask() then sees it through
        // before the fixture goes away.
        f.navigator.popWith();
        test::runTask(std::move(shown));
        EXPECT_TRUE(f.opened.isEmpty());
    }
}

TEST(HelpSheets, WithoutInAppVideosTheChapterOpensOnTheSite)
{
    Fixture f(false);
    f.dialogs.answers = {true};
    test::runTask(f.sheets.showHelpSheet(&f.screen, f.tips, "Dicas de edição", TutorialTopic::edit));
    ASSERT_EQ(f.opened.size(), 1);
    // Just the end of the address is compared, which fixes the page and the chapter anchor: the
    // edit topic leads to cap-05.
    EXPECT_TRUE(f.opened.first().toString().endsWith("tutoriais.html#cap-05"));
    EXPECT_TRUE(f.navigator.opened.isEmpty());

    // No player screen offered: the site too.
    Fixture noPlayer(true, std::nullopt);
    noPlayer.dialogs.answers = {true};
    test::runTask(noPlayer.sheets.showHelpSheet(&noPlayer.screen, noPlayer.tips, "Dicas", TutorialTopic::crop));
    ASSERT_EQ(noPlayer.opened.size(), 1);
    EXPECT_TRUE(noPlayer.opened.first().toString().endsWith("#cap-04"));
}

TEST(HelpSheets, NoVideoForUnknownTopicsDismissalsOrAClosedScreen)
{
    Fixture f(true);
    // Without a topic the sheet still opens with its tips, but it offers no video.
    test::runTask(f.sheets.showHelpSheet(&f.screen, f.tips, "Dicas", std::nullopt));
    EXPECT_FALSE(f.dialogs.asked.last().contentProperties.value("canWatchVideo").toBool());

    // Dismissed: nothing plays.
    test::runTask(f.sheets.showHelpSheet(&f.screen, f.tips, "Dicas", TutorialTopic::form));
    // The video was on offer this time, so the empty lists at the end come from the dismissal and
    // not from a missing topic.
    EXPECT_TRUE(f.dialogs.asked.last().contentProperties.value("canWatchVideo").toBool());

    // The screen closed while the sheet was open.
    f.dialogs.holding = true;
    auto shown = f.sheets.showHelpSheet(&f.screen, f.tips, "Dicas", TutorialTopic::form);
    // The order matters: the sheet is held open, the screen goes away, and the positive answer
    // comes last. The answer alone would have started the video.
    f.navigator.shown = false;
    f.dialogs.answerNext(true);
    test::runTask(std::move(shown));
    // Covers all three sheets of this test at once, since they share one fixture and its records.
    EXPECT_TRUE(f.navigator.opened.isEmpty());
    EXPECT_TRUE(f.opened.isEmpty());

    EXPECT_EQ(HelpSheets::tipsFrom({QVariantMap{{"icon", "crop"}, {"title", "T"}, {"text", "X"}}}),
              (QList<HelpTip>{{"crop", "T", "X"}}));
}

} // namespace
} // namespace paginor
