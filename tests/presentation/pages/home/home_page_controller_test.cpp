/*
 * Drives the home page's controller over a fake storage holding three files, with a fake navigator
 * and recorded dialogs in place of the screens. Calls go from the controller into HomeProvider and
 * down to the storage, and the checks read the provider's state, the storage's call log, the
 * dialogs asked and the current message. Start and search finish on the event loop, so those tests
 * wait for a condition, while the deletion tasks are run to their end by runTask. Summaries,
 * warnings and folder looks are computed directly from their arguments.
 */
#include "presentation/pages/home/home_page_controller.h"

#include "domain/repositories/file_system_exception.h"
#include "presentation/providers/fake_storage.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/recording_dialog_presenter.h"
#include "support/task_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Order of declaration matters: home is built on storage, and controller is given the addresses of
// the others, so it comes last and is destroyed first. Two files share the locality BR 22-0001 and
// the third is filed under Revi ve Rovadez, which gives the two localities and the counts used
// below.
struct Fixture
{
    Fixture()
    {
        storage.addFile("TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf", 0);
        storage.addFile("TESOURARIA/2023/ABRIL/BR 22-0001 TESOURARIA RECIBOS ABRIL 2023.pdf", 1);
        storage.addFile("PIEDADE/2024/MARCO/000123_000456_env_frente_MARCO_2024.jpg", 2);
        controller.setServices({.home = &home, .navigator = &navigator, .dialogs = &dialogs, .messages = &messages});
    }

    test::FakeStorage storage;
    HomeProvider home{storage};
    test::FakeNavigator navigator;
    test::RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    HomePageController controller;
};

TEST(HomePageController, StartsAtTheGivenFolderOrFallsBackToTheTop)
{
    Fixture f;
    f.controller.setInitialFolder("PIEDADE/2024/MARCO");
    f.controller.start();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.home.currentLevel() == HomeProvider::NavigationLevel::Files; }));
    EXPECT_EQ(f.home.fileList().size(), 1);

    Fixture failing;
    // Listing files fails while listing localities still works, so opening the month folder breaks
    // down and the controller has to fall back.
    failing.storage.failing = QStringList{"getFiles"};
    failing.controller.setInitialFolder("PIEDADE/2024/MARCO");
    failing.controller.start();
    // The second locality listing marks the fallback; isLoading alone could be false before that
    // reload has begun.
    ASSERT_TRUE(QTest::qWaitFor([&failing] { return failing.storage.callCount("getLocalities:") == 2; }));
    ASSERT_TRUE(QTest::qWaitFor([&failing] { return !failing.home.isLoading(); }));
    EXPECT_EQ(failing.home.currentLevel(), HomeProvider::NavigationLevel::Localities);
    EXPECT_EQ(failing.home.localityList().size(), 2);
}

TEST(HomePageController, TypingSearchesOnceAfterTheDelayAndEmptyClearsAtOnce)
{
    Fixture f;
    f.controller.openSearch();
    f.controller.setSearchText("t");
    f.controller.setSearchText("te");
    f.controller.setSearchText("tes");
    // Three quick changes leave one search pending and nothing read from storage yet; the later
    // text replaces the earlier, so the query that finally runs is "tes".
    EXPECT_TRUE(f.controller.searchPending());
    EXPECT_EQ(f.storage.countOf("getRecentFiles"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.home.searchQuery() == "tes"; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.home.isContentSearching(); }));
    // Both TESOURARIA names contain "tes" and the image's name does not, hence two results from a
    // single read.
    EXPECT_EQ(f.home.searchResults().size(), 2);
    EXPECT_EQ(f.storage.callCount("getRecentFiles:1000"), 1);

    // The empty text must also cancel the search waiting for "tesx"; the checks follow without an
    // event loop turn, so the clearing itself cannot be delayed.
    f.controller.setSearchText("tesx");
    f.controller.setSearchText("");
    EXPECT_FALSE(f.controller.searchPending());
    EXPECT_TRUE(f.home.searchResults().isEmpty());
    EXPECT_EQ(f.home.searchQuery(), "");

    f.controller.setSearchText("abc");
    f.controller.closeSearch();
    EXPECT_FALSE(f.controller.searchOpen());
    EXPECT_EQ(f.controller.searchText(), "");
    EXPECT_FALSE(f.controller.searchPending());
}

// An empty home under the draft card does not say there is nothing: it names the draft.
TEST(HomePageController, AnEmptyLevelSaysItsPlaceholderOrTheDraftAboveIt)
{
    using Level = HomeProvider::NavigationLevel;
    const QString empty = QStringLiteral("Nenhum documento. Escaneie seu primeiro documento");
    const struct
    {
        Level level;
        int draftPages;
        const char *said;
    } cases[] = {
        {Level::Localities, 0, "Nenhum documento. Escaneie seu primeiro documento"},
        {Level::Localities, 1, "Documento em andamento, 1 página. Nenhum documento salvo"},
        {Level::Localities, 3, "Documento em andamento, 3 páginas. Nenhum documento salvo"},
        // The card shows on the top level only.
        {Level::Departments, 3, "Nenhum documento. Escaneie seu primeiro documento"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomePageController::emptyLevelSummary(c.level, c.draftPages, empty), QString::fromUtf8(c.said))
            << int(c.level) << " " << c.draftPages;
    HomePageController controller;
    // The int overload agrees with the enum one: two pages take the plural. An unknown number such
    // as 99 returns the placeholder even with draft pages.
    EXPECT_EQ(controller.emptyLevelSummary(int(Level::Localities), 2, empty),
              "Documento em andamento, 2 páginas. Nenhum documento salvo");
    EXPECT_EQ(controller.emptyLevelSummary(99, 2, empty), empty) << "a number no level has";
}

TEST(HomePageController, DeletingAFolderAsksWithItsCountAndReportsFailure)
{
    // No value means the count could not be obtained, which is different from zero: zero promises
    // that no file goes, while nullopt keeps the general warning. One takes the singular, seven
    // the plural.
    const std::pair<std::optional<int>, const char *> warnings[] = {
        {std::nullopt, "Os arquivos desta pasta serão permanentemente excluídos."},
        {0, "Nenhum arquivo será excluído."},
        {1, "1 arquivo será excluído permanentemente."},
        {7, "7 arquivos serão excluídos permanentemente."},
    };
    for (const auto &[count, text] : warnings)
        EXPECT_EQ(HomePageController::deleteFolderWarning(count), QString::fromUtf8(text));

    Fixture f;
    test::runTask(f.home.loadInitialData());
    // A locality's swipe covers every file of it.
    f.dialogs.answers = {true};
    // The three empty bounds leave the whole locality in scope, so the files of 2024 and 2023 are
    // both counted: 2.
    EXPECT_TRUE(test::runTask(
        f.controller.confirmDeleteFolder("BR 22-0001", "BR 22-0001", std::nullopt, std::nullopt, std::nullopt)));
    const DialogRequest &asked = f.dialogs.asked.last();
    EXPECT_EQ(asked.title, "Excluir pasta");
    EXPECT_EQ(asked.message, "Deseja excluir \"BR 22-0001\"?");
    EXPECT_EQ(asked.contentProperties.value("text"), "2 arquivos serão excluídos permanentemente.");
    EXPECT_EQ(f.dialogs.lastFooter(), (QStringList{"Cancelar", "Excluir tudo"}));
    EXPECT_TRUE(asked.buttons.last().destructive);
    EXPECT_EQ(f.home.localityList(), QStringList{"Revi ve Rovadez"});

    // Cancelled or dismissed: nothing deleted.
    f.dialogs.answers = {QVariant(false)};
    // The first call takes the queued false; the second finds no answer left, which stands for a
    // dismissed dialog. The storage still shows the single deletion made earlier.
    EXPECT_FALSE(test::runTask(f.controller.confirmDeleteFolder("Revi ve Rovadez", "Revi ve Rovadez", std::nullopt,
                                                                std::nullopt, std::nullopt)));
    EXPECT_FALSE(test::runTask(f.controller.confirmDeleteFolder("Revi ve Rovadez", "Revi ve Rovadez", std::nullopt,
                                                                std::nullopt, std::nullopt)));
    EXPECT_EQ(f.storage.countOf("deleteFolderFiles"), 1);

    // Uncountable still asks, with the general line; a failed delete says so.
    f.storage.failing = QStringList{"listFolderFiles", "deleteFolderFiles"};
    f.dialogs.answers = {true};
    EXPECT_FALSE(test::runTask(f.controller.confirmDeleteFolder("Revi ve Rovadez", "Revi ve Rovadez", std::nullopt,
                                                                std::nullopt, std::nullopt)));
    EXPECT_EQ(f.dialogs.asked.last().contentProperties.value("text"),
              "Os arquivos desta pasta serão permanentemente excluídos.");
    EXPECT_EQ(f.messages.currentText(), "Não foi possível excluir a pasta.");

    // The screen gone before the question: no dialog.
    f.storage.failing.clear();
    f.navigator.shown = false;
    const int asks = int(f.dialogs.asked.size());
    EXPECT_FALSE(test::runTask(f.controller.confirmDeleteFolder("X", "X", std::nullopt, std::nullopt, std::nullopt)));
    EXPECT_EQ(f.dialogs.asked.size(), asks);
}

TEST(HomePageController, FolderLooksByLevelAndLocalityKind)
{
    HomePageController controller;
    EXPECT_EQ(controller.folderLook(HomeProvider::NavigationLevel::Localities, "Revi ve Rovadez").value("icon"),
              "volunteer_activism");
    // No colour: the theme's primary one.
    EXPECT_FALSE(controller.folderLook(HomeProvider::NavigationLevel::Localities, "BR 22-0001").contains("color"));
    EXPECT_EQ(controller.folderLook(HomeProvider::NavigationLevel::Localities, "SEDE REGIONAL").value("color"),
              "#8B5CF6");
    EXPECT_EQ(controller.folderLook(HomeProvider::NavigationLevel::Years, "2024").value("icon"), "calendar_today");
    EXPECT_EQ(controller.folderLook(HomeProvider::NavigationLevel::Months, "MARCO").value("icon"), "folder");

    // As QML asks, by number; a number no level has looks as a plain folder.
    const auto lookByNumber = [&controller](int level, const QString &title) {
        QVariantMap look;
        // Called by name through the meta-object, as a QML call is resolved, so the int overload
        // has to stay invokable with these exact argument types.
        EXPECT_TRUE(QMetaObject::invokeMethod(&controller, "folderLook", Q_RETURN_ARG(QVariantMap, look),
                                              Q_ARG(int, level), Q_ARG(QString, title)));
        return look;
    };
    EXPECT_EQ(lookByNumber(int(HomeProvider::NavigationLevel::Years), "2024").value("icon"), "calendar_today");
    // With this title the top level would answer volunteer_activism, so a plain folder shows that
    // the number was not taken for Localities.
    for (const int number : {5, -1, 99})
        EXPECT_EQ(lookByNumber(number, "Revi ve Rovadez").value("icon"), "folder") << number;
}

} // namespace
} // namespace paginor
