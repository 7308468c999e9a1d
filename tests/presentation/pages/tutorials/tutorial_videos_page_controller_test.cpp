/*
 * Checks the list of tutorial videos through a real TutorialLauncher whose two ways out are
 * recorded: the fake navigator keeps the screens pushed and a shared list keeps the URLs opened.
 * The desktop and in-app flags decide the sizes, the notice and which of the two records a chapter
 * ends up in. Each test builds a fixture for its host, calls the controller and reads those
 * records.
 */
#include "presentation/pages/tutorials/tutorial_videos_page_controller.h"

#include "presentation/pages/tutorials/tutorial_launcher.h"
#include "support/fake_navigator.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Order of declaration matters: launcher is built from navigator, and list is given the address of
// launcher, so each must come after what it uses. The lambdas capture this, so a fixture must stay
// where it was built.
struct ListFixture
{
    ListFixture(bool isDesktop, bool playsVideosInApp)
        : launcher(navigator, TutorialCatalog::builtIn(), playsVideosInApp, Route::tutorialPlayer,
                   [this](const QUrl &url) { opened << url; })
    {
        list.setServices({
            .launcher = &launcher,
            .isDesktop = isDesktop,
            .playsVideosInApp = playsVideosInApp,
            .linkOpener = [this](const QUrl &url) { opened << url; },
        });
    }

    test::FakeNavigator navigator;
    QList<QUrl> opened;
    TutorialLauncher launcher;
    TutorialVideosPageController list;
};

TEST(TutorialVideosPageController, SizesAndNoticeFollowTheHost)
{
    struct Case
    {
        bool isDesktop;
        bool inApp;
        const char *details;
        const char *notice;
    };
    // The desktop flag alone picks the size, 2,7 MB against 3,1 MB for the first chapter, while
    // the notice depends on both flags.
    const Case cases[] = {
        {true, true, "1:38 · 2,7 MB", "Os vídeos tocam pela internet, a partir do site do Paginor."},
        {false, true, "1:38 · 3,1 MB",
         "Os vídeos tocam pela internet, a partir do site do Paginor, e usam dados do celular. Prefira o Wi-Fi."},
        {true, false, "1:38 · 2,7 MB",
         "Os vídeos abrem no navegador, a partir do site do Paginor, e usam a internet do computador."},
    };
    for (const Case &c : cases) {
        ListFixture f(c.isDesktop, c.inApp);
        const QVariantList chapters = f.list.chapters();
        ASSERT_EQ(chapters.size(), 10);
        EXPECT_EQ(chapters.first().toMap().value("details").toString(), QString::fromUtf8(c.details));
        EXPECT_EQ(chapters.last().toMap().value("number"), 10);
        EXPECT_EQ(f.list.notice(), QString::fromUtf8(c.notice));
    }
    ListFixture desktop(true, true);
    EXPECT_EQ(desktop.list.fullTutorial().value("details").toString(), "30:06 · 51,1 MB");
}

TEST(TutorialVideosPageController, WithoutTheInAppPlayerChaptersOpenTheirSectionOfTheSite)
{
    ListFixture f(true, false);
    // Chapter 7 becomes the two-digit anchor cap-07, and 0 stands for the full tutorial.
    test::runTask(f.list.openChapter(7));
    test::runTask(f.list.openChapter(0));
    f.list.openSite();
    ASSERT_EQ(f.opened.size(), 3);
    EXPECT_TRUE(f.opened[0].toString().endsWith("tutoriais.html#cap-07"));
    EXPECT_TRUE(f.opened[1].toString().endsWith("tutoriais.html#completo"));
    EXPECT_TRUE(f.opened[2].toString().endsWith("tutoriais.html"));
    EXPECT_TRUE(f.navigator.opened.isEmpty());
}

TEST(TutorialVideosPageController, InTheAppAChapterOpensThePlayerFromItsStart)
{
    ListFixture f(true, true);
    // The task is kept unfinished while the pushed screen is checked; popWith closes that screen
    // before the task is run to its end.
    auto opening = f.list.openChapter(0);
    ASSERT_EQ(f.navigator.opened.size(), 1);
    EXPECT_EQ(f.navigator.opened[0].screen.properties.value("chapterNumber"), 0);
    EXPECT_EQ(f.navigator.opened[0].screen.properties.value("startSeconds"), 0);
    f.navigator.popWith();
    test::runTask(std::move(opening));
    EXPECT_TRUE(f.opened.isEmpty());
}

} // namespace
} // namespace paginor
