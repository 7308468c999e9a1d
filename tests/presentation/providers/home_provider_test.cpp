/*
 * Drives HomeProvider through browsing, searching, refreshing and deleting, and checks what it
 * shows, how often it signals a change and which store calls it makes. Most tests build a Fixture,
 * whose FakeStorage logs the calls and can fail or hold them, then run the provider's coroutines
 * to their end with test::runTask, which hands back their results and exceptions. Overlap is
 * staged by holding one store call, starting a second operation and then releasing the first. The
 * call log and the change spy keep growing within a test, so a count covers everything since
 * construction or the last clear().
 */
#include "presentation/providers/home_provider.h"

#include "domain/repositories/file_system_exception.h"
#include "fake_storage.h"
#include "support/task_runner.h"

#include <QJsonArray>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// gtest finds PrintTo by argument-dependent lookup, so it has to stand in the global namespace,
// where QString is declared; inside paginor it would not be found for a QString.
static inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor {
namespace {

using Level = HomeProvider::NavigationLevel;

// Keeps the order of the list, so a comparison with expected names checks the sorting as well as
// the content.
QStringList namesOf(const QList<PdfFileInfo> &files)
{
    QStringList names;
    for (const PdfFileInfo &file : files)
        names.append(file.name);
    return names;
}

// Two houses of prayer and a Piedade folder, newest file first in the order added.
struct Fixture
{
    Fixture()
    {
        // The post-increment gives the first file 0 minutes of age and the seventh 6, so no two
        // files share a time and the order by recency is fixed.
        int minutes = 0;
        const auto add = [this, &minutes](const QString &path) { storage.addFile(path, minutes++); };
        add("TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf");
        add("TESOURARIA/2024/MARCO/BR 22-0002 TESOURARIA RECIBOS MARCO 2024.pdf");
        add("TESOURARIA/2023/JANEIRO/BR 22-0001 TESOURARIA NOTAS JANEIRO 2023.pdf");
        add("SECRETARIA/2021/MAIO/BR 22-0001 SECRETARIA ATA MAIO 2021.pdf");
        add("SECRETARIA/2019/JUNHO/BR 22-0001 SECRETARIA MARMORE JUNHO 2019.pdf");
        // This name carries no locality prefix; the tests below find the file under
        // HomeFolder::rootLabel.
        add("PIEDADE/2024/MARCO/000123_000456_env_frente_MARCO_2024.jpg");
        add("COZINHA/2018/ABRIL/SEDE REGIONAL COZINHA CARDAPIO ABRIL 2018.pdf");
    }

    QList<PdfFileInfo> filesOf(const QString &locality) const
    {
        QList<PdfFileInfo> found;
        for (const PdfFileInfo &file : storage.files) {
            if (file.locality == locality)
                found.append(file);
        }
        return found;
    }

    // The order of these members matters: home keeps using the storage, and the spy and testers
    // attach to home, so each must be built after what it uses and destroyed before it. The
    // constructor body runs last, so home is built on an empty store and meets the files at its
    // first load.
    test::FakeStorage storage;
    HomeProvider home{storage};
    QSignalSpy changes{&home, &HomeProvider::changed};
    // In Fatal mode a model that breaks the item model contract, for example by changing rows
    // without announcing it, aborts the test run at that moment.
    QAbstractItemModelTester filesTester{home.filesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester searchTester{home.searchResultsModel(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST(HomeProvider, WalksDownTheTreeAndBackWithTwoNotificationsPerLoader)
{
    Fixture f;
    EXPECT_EQ(f.home.currentPath(), "Paginor");
    // Until the first answer the level is not known to be empty.
    EXPECT_TRUE(f.home.isLoading());

    test::runTask(f.home.loadInitialData());
    // One notification when loading starts and one when the answer is in.
    EXPECT_EQ(f.changes.count(), 2);
    EXPECT_EQ(f.home.currentLevel(), Level::Localities);
    EXPECT_EQ(f.home.localityList(), (QStringList{"BR 22-0001", "BR 22-0002", "Revi ve Rovadez", "SEDE REGIONAL"}));
    // The recent list is cut at five of the seven files.
    EXPECT_EQ(f.home.recentFiles().size(), 5);
    EXPECT_EQ(f.home.recentFiles().first().name, "BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf");
    EXPECT_EQ(f.home.localitiesModel()->rowCount(), 4);
    EXPECT_FALSE(f.home.isLoading());

    test::runTask(f.home.selectLocality("BR 22-0001"));
    EXPECT_EQ(f.home.currentLevel(), Level::Departments);
    EXPECT_EQ(f.home.departmentList(), (QStringList{"SECRETARIA", "TESOURARIA"}));
    EXPECT_EQ(f.home.currentPath(), "BR 22-0001");

    test::runTask(f.home.selectDepartment("TESOURARIA"));
    EXPECT_EQ(f.home.yearList(), (QList<int>{2024, 2023}));
    test::runTask(f.home.selectYear(2024));
    EXPECT_EQ(f.home.monthList(), QStringList{"MARCO"});
    test::runTask(f.home.selectMonth("MARCO"));
    EXPECT_EQ(f.home.currentLevel(), Level::Files);
    EXPECT_EQ(namesOf(f.home.fileList()), QStringList{"BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf"});
    EXPECT_EQ(f.home.currentPath(), "BR 22-0001 / TESOURARIA / 2024 / MARCO");
    EXPECT_EQ(f.home.filesModel()->rowCount(), 1);
    // The spy has not been cleared yet: the initial load and four selections make five loaders, at
    // two notifications each.
    EXPECT_EQ(f.changes.count(), 10);
    // The initial load made the first two calls; after them each selection costs exactly one store
    // call.
    EXPECT_EQ(f.storage.calls.mid(2),
              (QStringList{"getDepartments:BR 22-0001", "getYears:TESOURARIA", "getMonths:2024", "getFiles:MARCO"}));

    // Back up one level at a time; the deeper list is emptied on the way.
    const Level expected[] = {Level::Months, Level::Years, Level::Departments, Level::Localities, Level::Localities};
    // Starting from Files, the fourth step reaches Localities. The fifth has nowhere to go and
    // leaves the level as it is, but still notifies once.
    for (Level level : expected) {
        f.changes.clear();
        f.home.goBack();
        EXPECT_EQ(f.home.currentLevel(), level);
        EXPECT_EQ(f.changes.count(), 1);
    }
    EXPECT_TRUE(f.home.fileList().isEmpty());
    EXPECT_TRUE(f.home.monthList().isEmpty());
    EXPECT_TRUE(f.home.departmentList().isEmpty());
    EXPECT_EQ(f.home.selectedLocality(), std::nullopt);
    EXPECT_EQ(f.home.currentPath(), "Paginor");
    // Going back empties the deeper lists; the root list stays, so the top level can be shown
    // without another load.
    EXPECT_EQ(f.home.localityList().size(), 4);
}

// Loaders may answer in another order than they were started. The latest one owns the lists, the
// level and the loading flag, and an older one must change none of them when it finishes.
TEST(HomeProvider, OnlyTheLatestLoaderWrites)
{
    Fixture f;
    test::runTask(f.home.loadInitialData());

    // Tap A, back, tap B; A answers after B.
    f.storage.hold("getDepartments:BR 22-0002");
    // A QCoro task starts running when it is called, so this one is already waiting in the held
    // store call when goBack() runs.
    auto first = f.home.selectLocality("BR 22-0002");
    f.home.goBack();
    test::runTask(f.home.selectLocality("SEDE REGIONAL"));
    EXPECT_EQ(f.home.departmentList(), QStringList{"COZINHA"});
    EXPECT_FALSE(f.home.isLoading());

    f.changes.clear();
    f.storage.release("getDepartments:BR 22-0002");
    test::runTask(std::move(first));
    // The late answer is dropped without a notification, since nothing visible changed.
    EXPECT_EQ(f.changes.count(), 0);
    EXPECT_EQ(f.home.departmentList(), QStringList{"COZINHA"});
    EXPECT_EQ(f.home.selectedLocality(), "SEDE REGIONAL");
    EXPECT_EQ(f.home.currentLevel(), Level::Departments);

    // A superseded loader's failure reaches its caller and leaves the loading state alone.
    f.storage.failing = QStringList{"getYears:TESOURARIA"};
    // Held and failing together: the call waits first and throws once released, so the error
    // arrives after the next loader has started.
    f.storage.hold("getYears:TESOURARIA");
    test::runTask(f.home.selectLocality("BR 22-0001"));
    auto failing = f.home.selectDepartment("TESOURARIA");
    EXPECT_TRUE(f.home.isLoading());
    f.storage.hold("getYears:SECRETARIA");
    auto latest = f.home.selectDepartment("SECRETARIA");
    f.storage.release("getYears:TESOURARIA");
    EXPECT_THROW(test::runTask(std::move(failing)), FileSystemException);
    // The failed loader is over, but the newer one is still held. Had the failure switched the
    // flag off, the view would look finished too early.
    EXPECT_TRUE(f.home.isLoading());
    f.storage.release("getYears:SECRETARIA");
    test::runTask(std::move(latest));
    EXPECT_FALSE(f.home.isLoading());
    EXPECT_EQ(f.home.yearList(), (QList<int>{2021, 2019}));
    EXPECT_EQ(f.home.selectedDepartment(), "SECRETARIA");
}

TEST(HomeProvider, FailedLoaderKeepsListsAndLevel)
{
    Fixture f;
    test::runTask(f.home.loadInitialData());
    // A bare method name makes the call fail whatever its argument is.
    f.storage.failing = QStringList{"getDepartments"};
    f.changes.clear();

    EXPECT_THROW(test::runTask(f.home.selectLocality("BR 22-0001")), FileSystemException);
    // A failing loader also sends its closing notification, otherwise the view would go on showing
    // the loading state.
    EXPECT_EQ(f.changes.count(), 2);
    EXPECT_FALSE(f.home.isLoading());
    EXPECT_EQ(f.home.currentLevel(), Level::Localities);
    EXPECT_TRUE(f.home.departmentList().isEmpty());
    // The selection set before the load stays, as the loader set it.
    EXPECT_EQ(f.home.selectedLocality(), "BR 22-0001");
}

// Opening a folder reads six things in a row. Each is made to fail in turn, and even a failure at
// the last one, after five good answers, must leave the provider where it was.
TEST(HomeProvider, OpenFolderLoadsTheWholePathOrNothing)
{
    const HomeFolder folder{HomeFolder::rootLabel, "PIEDADE", 2024, "MARCO"};
    const char *const steps[] = {"getRecentFiles:5", "getLocalities:", "getDepartments:Revi ve Rovadez",
                                 "getYears:PIEDADE", "getMonths:2024", "getFiles:MARCO"};
    for (const char *step : steps) {
        Fixture f;
        // The initial load uses the first two of these calls itself, so it has to finish before
        // the failure is set.
        test::runTask(f.home.loadInitialData());
        f.storage.failing = QStringList{step};
        f.changes.clear();
        EXPECT_THROW(test::runTask(f.home.openFolder(folder)), FileSystemException) << step;
        // Still two notifications, wherever the chain broke: the steps do not announce themselves
        // one by one.
        EXPECT_EQ(f.changes.count(), 2) << step;
        EXPECT_EQ(f.home.currentLevel(), Level::Localities) << step;
        // Unlike a failed selectLocality(), which keeps its selection, a failed openFolder()
        // leaves nothing selected.
        EXPECT_EQ(f.home.selectedLocality(), std::nullopt) << step;
        EXPECT_FALSE(f.home.isLoading());
    }

    Fixture f;
    test::runTask(f.home.openFolder(folder));
    EXPECT_EQ(f.home.currentLevel(), Level::Files);
    EXPECT_EQ(f.home.currentPath(), "Revi ve Rovadez / PIEDADE / 2024 / MARCO");
    EXPECT_EQ(namesOf(f.home.fileList()), QStringList{"000123_000456_env_frente_MARCO_2024.jpg"});
    EXPECT_EQ(f.home.departmentList(), QStringList{"PIEDADE"});
    // This fixture never ran loadInitialData(), so openFolder() itself filled the root list.
    EXPECT_EQ(f.home.localityList().size(), 4);

    // An empty month folder still opens, with no files.
    test::runTask(f.home.openFolder(HomeFolder{HomeFolder::rootLabel, "PIEDADE", 2024, "ABRIL"}));
    EXPECT_EQ(f.home.currentLevel(), Level::Files);
    EXPECT_TRUE(f.home.fileList().isEmpty());
}

TEST(HomeProvider, RefreshReloadsTheLevelAndRepeatsTheSearch)
{
    Fixture f;
    test::runTask(f.home.loadInitialData());
    test::runTask(f.home.selectLocality("BR 22-0001"));
    test::runTask(f.home.selectDepartment("TESOURARIA"));
    test::runTask(f.home.selectYear(2024));
    test::runTask(f.home.selectMonth("MARCO"));
    test::runTask(f.home.search("tes"));
    // A negative age puts the file five minutes after the fixed moment, ahead of the newest
    // fixture file at 0, so it must come first wherever files are sorted by date.
    f.storage.addFile("TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA EXTRA MARCO 2024.pdf", -5);
    f.storage.calls.clear();

    test::runTask(f.home.refresh());
    // The order is the current level, the recent files, then the listing for the repeated search.
    // Calls the search makes after its listing are left out of the comparison.
    EXPECT_EQ(f.storage.calls.mid(0, 3), (QStringList{"getFiles:MARCO", "getRecentFiles:5", "getRecentFiles:1000"}));
    // DEPOSITOS and EXTRA; RECIBOS lies in the same folder but belongs to BR 22-0002.
    EXPECT_EQ(f.home.fileList().size(), 2);
    EXPECT_EQ(f.home.recentFiles().first().name, "BR 22-0001 TESOURARIA EXTRA MARCO 2024.pdf");
    EXPECT_EQ(f.home.searchResults().first().name, "BR 22-0001 TESOURARIA EXTRA MARCO 2024.pdf");

    // With the month gone, only the recent files are read again.
    f.home.clearSearch();
    // Back at the months level, so the refresh asks for months instead of files; with the search
    // cleared there is no long listing either.
    f.home.goBack();
    f.storage.calls.clear();
    test::runTask(f.home.refresh());
    EXPECT_EQ(f.storage.calls, (QStringList{"getMonths:2024", "getRecentFiles:5"}));
}

// The fixture has no side files, so the content pass can add nothing and every hit below comes
// from the rules on names and folders.
TEST(HomeProvider, NameSearchRules)
{
    struct Case
    {
        const char *query;
        QStringList names;
    };
    // Expected names stand in order of recency, newest first, which is also the order the results
    // must have.
    const Case cases[] = {
        // Year rule: every file of 2020 to 2029.
        {"202",
         {"BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf", "BR 22-0002 TESOURARIA RECIBOS MARCO 2024.pdf",
          "BR 22-0001 TESOURARIA NOTAS JANEIRO 2023.pdf", "BR 22-0001 SECRETARIA ATA MAIO 2021.pdf",
          "000123_000456_env_frente_MARCO_2024.jpg"}},
        // Month rule (March folders, also the batch file) and names holding the letters.
        {"mar",
         {"BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf", "BR 22-0002 TESOURARIA RECIBOS MARCO 2024.pdf",
          "BR 22-0001 SECRETARIA MARMORE JUNHO 2019.pdf", "000123_000456_env_frente_MARCO_2024.jpg"}},
        {"março",
         {"BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf", "BR 22-0002 TESOURARIA RECIBOS MARCO 2024.pdf",
          "000123_000456_env_frente_MARCO_2024.jpg"}},
        // Department rule.
        {"cozinha", {"SEDE REGIONAL COZINHA CARDAPIO ABRIL 2018.pdf"}},
        // Blanks are text: names holding a blank.
        {" ",
         {"BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf", "BR 22-0002 TESOURARIA RECIBOS MARCO 2024.pdf",
          "BR 22-0001 TESOURARIA NOTAS JANEIRO 2023.pdf", "BR 22-0001 SECRETARIA ATA MAIO 2021.pdf",
          "BR 22-0001 SECRETARIA MARMORE JUNHO 2019.pdf", "SEDE REGIONAL COZINHA CARDAPIO ABRIL 2018.pdf"}},
        {"nada disso", {}},
    };
    // Shared by all the cases on purpose: the counts after the loop show that later queries reuse
    // what the first one read.
    Fixture f;
    for (const Case &c : cases) {
        test::runTask(f.home.search(QString::fromUtf8(c.query)));
        EXPECT_EQ(namesOf(f.home.searchResults()), c.names) << c.query;
        EXPECT_EQ(f.home.searchQuery(), QString::fromUtf8(c.query));
        EXPECT_FALSE(f.home.isContentSearching());
    }
    test::runTask(f.home.search("MAR"));
    EXPECT_EQ(f.home.searchResults().size(), 4);
    // One listing and one index for all the queries.
    EXPECT_EQ(f.storage.callCount("getRecentFiles:1000"), 1);
    // Seven files less the JPEG: one side file read for each PDF, although none is found.
    EXPECT_EQ(f.storage.countOf("loadPdfMetadata"), 6);

    f.changes.clear();
    test::runTask(f.home.search(""));
    EXPECT_TRUE(f.home.searchResults().isEmpty());
    // An empty query ends the search in a single step, so there is no second notification for
    // content hits.
    EXPECT_EQ(f.changes.count(), 1);
}

// A word typed with its accents finds the names the program wrote without them, and a name
// written with accents is found without them; the raw rule's hits stay.
TEST(HomeProvider, NameSearchFindsNamesWithoutTheirAccents)
{
    // A store of its own, because the fixture has no accented file name.
    test::FakeStorage storage;
    storage.addFile("SECRETARIA/2022/AGOSTO/SETOR SAO JOSE SECRETARIA RELATORIO_DE_CURSOS AGOSTO 2022.pdf", 0);
    storage.addFile("COZINHA/2022/AGOSTO/Cardápio da Semana.pdf", 1);
    HomeProvider home{storage};
    const QString report = QStringLiteral("SETOR SAO JOSE SECRETARIA RELATORIO_DE_CURSOS AGOSTO 2022.pdf");
    const QString menu = QStringLiteral("Cardápio da Semana.pdf");
    struct Case
    {
        const char *query;
        QStringList names;
    };
    // The accents may be on either side: "José" finds JOSE, and "cardapio" finds Cardápio. The
    // last case finds nothing although JOSE is in the report's name, as one matching word is not
    // enough.
    const Case cases[] = {
        {"relatório", {report}},
        {"José", {report}},
        {"SÃO JOSÉ", {report}},
        {"relatório_de_cursos", {report}},
        {"jose", {report}},
        {"cardapio", {menu}},
        {"CARDÁPIO", {menu}},
        {"cardápio da", {menu}},
        {"ção", {}},
        {"josé maria", {}},
    };
    for (const Case &c : cases) {
        test::runTask(home.search(QString::fromUtf8(c.query)));
        EXPECT_EQ(namesOf(home.searchResults()), c.names) << c.query;
    }
}

TEST(HomeProvider, ContentHitsFollowNameHitsOnce)
{
    Fixture f;
    // This text says "tesoureira", not "tesouraria", so the first query finds the file through its
    // name and folder alone.
    f.storage.addSideFile("TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf",
                          {"Recibo de   depósito", "assinado pela tesoureira"});
    f.storage.addSideFile("SECRETARIA/2021/MAIO/BR 22-0001 SECRETARIA ATA MAIO 2021.pdf",
                          {"Ata da reunião: a TESOURARIA apresentou as contas."});
    f.storage.addSideFile("SECRETARIA/2019/JUNHO/BR 22-0001 SECRETARIA MARMORE JUNHO 2019.pdf", {"  \n "});
    // Inserted directly to set the version by hand. The text would match the first query, but a
    // side file of version 1 is not indexed, so the file must stay out of the results.
    f.storage.sideFiles.insert("/docs/COZINHA/2018/ABRIL/SEDE REGIONAL COZINHA CARDAPIO ABRIL 2018.pdf",
                               QJsonObject{{"v", 1}, {"pagesText", QJsonArray{"tesouraria antiga"}}});

    test::runTask(f.home.search("tesouraria"));
    // A copy, so that the references taken from it stay valid when the later searches replace the
    // provider's results.
    const QList<PdfFileInfo> results = f.home.searchResults();
    ASSERT_EQ(
        namesOf(results),
        (QStringList{"BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf", "BR 22-0002 TESOURARIA RECIBOS MARCO 2024.pdf",
                     "BR 22-0001 TESOURARIA NOTAS JANEIRO 2023.pdf", "BR 22-0001 SECRETARIA ATA MAIO 2021.pdf"}));
    EXPECT_EQ(results.first().snippet, std::nullopt);
    const PdfFileInfo &hit = results.last();
    ASSERT_TRUE(hit.snippet);
    // The match range counts from the start of the snippet and its end is exclusive: a match from
    // 18 to 28 is read as mid(18, 10). The snippet keeps the page's own capitals though the query
    // was in lower case.
    EXPECT_EQ(hit.snippet->mid(hit.matchStart, hit.matchEnd - hit.matchStart), "TESOURARIA");
    EXPECT_FALSE(f.home.isContentSearching());

    // Accents and case do not matter; the batch file is never read.
    test::runTask(f.home.search("DEPOSITO"));
    // The file matches twice, by DEPOSITOS in its name and by "depósito" in its text, and is still
    // listed once.
    EXPECT_EQ(namesOf(f.home.searchResults()), QStringList{"BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf"});
    test::runTask(f.home.search("reuniao"));
    ASSERT_EQ(f.home.searchResults().size(), 1);
    EXPECT_EQ(f.home.searchResults().first().snippet, "Ata da reunião: a TESOURARIA apresentou as contas.");
    EXPECT_EQ(f.storage.countOf("loadPdfMetadata"), 6);
    EXPECT_EQ(f.storage.callCount("loadPdfMetadata:/docs/PIEDADE/2024/MARCO/000123_000456_env_frente_MARCO_2024.jpg"),
              0);
}

// A query typed while the index is being built must wait for that same build, not start another,
// and must silence the query before it.
TEST(HomeProvider, SecondQueryBeforeTheIndexIsReady)
{
    Fixture f;
    f.storage.addSideFile("SECRETARIA/2021/MAIO/BR 22-0001 SECRETARIA ATA MAIO 2021.pdf", {"alfa beta gama"});
    const QString heldRead = "loadPdfMetadata:/docs/SECRETARIA/2021/MAIO/BR 22-0001 SECRETARIA ATA MAIO 2021.pdf";
    f.storage.hold(heldRead);

    auto first = f.home.search("alfa");
    // The fake counts a call before it waits, so a count of 1 means that the index build has
    // reached the held read.
    ASSERT_TRUE(QTest::qWaitFor([&f, &heldRead] { return f.storage.callCount(heldRead) == 1; }));
    EXPECT_TRUE(f.home.isContentSearching());
    // Drops what the first search has signalled so far; anything it adds from here on would show
    // in the count below.
    f.changes.clear();
    auto second = f.home.search("gama");
    f.storage.release(heldRead);
    test::runTask(std::move(first));
    test::runTask(std::move(second));

    ASSERT_EQ(f.home.searchResults().size(), 1);
    EXPECT_TRUE(f.home.searchResults().first().snippet->contains("gama"));
    // The page holds "alfa" too, so the file found does not tell which search wrote it; the query
    // and the number of notifications do.
    EXPECT_EQ(f.home.searchQuery(), "gama");
    EXPECT_FALSE(f.home.isContentSearching());
    // The second search wrote its name pass and its content hits; the first wrote nothing.
    EXPECT_EQ(f.changes.count(), 2);
    EXPECT_EQ(f.storage.callCount(heldRead), 1);
    EXPECT_EQ(f.storage.callCount("getRecentFiles:1000"), 1);

    // With the index ready the indicator stays off: no notification for it.
    f.changes.clear();
    test::runTask(f.home.search("beta"));
    EXPECT_EQ(f.changes.count(), 2);
    EXPECT_EQ(f.storage.countOf("loadPdfMetadata"), 6);
}

TEST(HomeProvider, MemosLastUntilRefreshAndAFailedListingIsAskedAgain)
{
    Fixture f;
    test::runTask(f.home.search("tesouraria"));
    const QList<PdfFileInfo> shown = f.home.searchResults();
    // The three files of the TESOURARIA department, all found without a side file.
    ASSERT_EQ(shown.size(), 3);

    // The refresh drops the memo and repeats the search, whose listing fails: the results
    // shown stay, and every later search asks the store again.
    f.storage.failing = QStringList{"getRecentFiles:1000"};
    EXPECT_THROW(test::runTask(f.home.refresh()), FileSystemException);
    EXPECT_FALSE(f.home.isContentSearching());
    EXPECT_EQ(f.home.searchResults(), shown);
    EXPECT_THROW(test::runTask(f.home.search("ata")), FileSystemException);
    EXPECT_THROW(test::runTask(f.home.search("atas")), FileSystemException);
    // One listing that worked and three that failed: the refresh, "ata" and "atas". A failure is
    // not remembered as an answer.
    EXPECT_EQ(f.storage.callCount("getRecentFiles:1000"), 4);

    // Typing on, clearing and typing again reuse the list and the index.
    f.storage.failing.clear();
    f.storage.calls.clear();
    test::runTask(f.home.search("ata"));
    test::runTask(f.home.search("atas"));
    f.home.clearSearch();
    test::runTask(f.home.search("ata"));
    EXPECT_EQ(f.storage.callCount("getRecentFiles:1000"), 1);
    // The log was emptied after the failures, so these six reads are one full rebuild of the
    // index, shared by three searches and not lost in clearSearch().
    EXPECT_EQ(f.storage.countOf("loadPdfMetadata"), 6);
}

TEST(HomeProvider, DeletesAndCounts)
{
    Fixture f;
    test::runTask(f.home.loadInitialData());
    // Three files are from 2024, yet a year without a locality or department selects nothing,
    // which keeps such a call from reaching across the whole store.
    EXPECT_EQ(test::runTask(f.home.countFolderFiles(std::nullopt, std::nullopt, std::nullopt, 2024)), 0);
    // Two departments together: DEPOSITOS, NOTAS, ATA and MARMORE.
    EXPECT_EQ(test::runTask(f.home.countFolderFiles(std::nullopt, "BR 22-0001", std::nullopt, std::nullopt)), 4);
    EXPECT_EQ(test::runTask(f.home.countFolderFiles("TESOURARIA", "BR 22-0001", std::nullopt, 2024)), 1);

    // A locality alone: every department, year and month of it.
    test::runTask(f.home.deleteFolder(std::nullopt, "BR 22-0001", std::nullopt, std::nullopt));
    EXPECT_EQ(f.home.localityList(), (QStringList{"BR 22-0002", "Revi ve Rovadez", "SEDE REGIONAL"}));
    EXPECT_EQ(f.storage.files.size(), 3);

    // A failed delete still refreshes, then reports.
    f.storage.failing = QStringList{"deleteFolderFiles"};
    f.storage.calls.clear();
    EXPECT_THROW(test::runTask(f.home.deleteFolder("COZINHA", "SEDE REGIONAL", std::nullopt, std::nullopt)),
                 FileSystemException);
    EXPECT_TRUE(f.storage.calls.contains("getLocalities:"));

    // Neither locality nor department: nothing to delete, but the lists are read again.
    f.storage.calls.clear();
    // deleteFolderFiles is still set to fail here, so the call would throw if it reached the
    // store.
    test::runTask(f.home.deleteFolder(std::nullopt, std::nullopt, std::nullopt, 2024));
    EXPECT_EQ(f.storage.countOf("deleteFolderFiles"), 0);
    EXPECT_EQ(f.storage.callCount("getLocalities:"), 1);

    // Copied before the delete, since the refresh that follows replaces the list it came from.
    const PdfFileInfo recent = f.home.recentFiles().first();
    test::runTask(f.home.deleteFile(recent));
    EXPECT_FALSE(namesOf(f.home.recentFiles()).contains(recent.name));

    // A failed single delete does not refresh.
    f.storage.failing = QStringList{"deleteFile"};
    f.storage.calls.clear();
    EXPECT_THROW(test::runTask(f.home.deleteFile(f.home.recentFiles().first())), FileSystemException);
    // The one call is the failed delete itself; any refresh would have added more.
    EXPECT_EQ(f.storage.calls.size(), 1);
}

// Calls the index rule directly, without a provider or store. A file gets an entry when its side
// file exists, is recent enough and has text that is not blank.
TEST(HomeProvider, IndexEntryNeedsCurrentSideFileWithText)
{
    struct Case
    {
        std::optional<QJsonObject> sideFile;
        std::optional<QString> flat;
    };
    // The no-break space counts as blank, so the fourth case has no text. In the last one the
    // pages are joined by a space, each run of blanks becomes one space and the ends are trimmed,
    // while accents and case stay.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QJsonObject{{"v", 1}, {"pagesText", QJsonArray{"texto"}}}, std::nullopt},
        {QJsonObject{{"v", 3}}, std::nullopt},
        {QJsonObject{{"v", 3}, {"pagesText", QJsonArray{" \u00a0", "\n"}}}, std::nullopt},
        {QJsonObject{{"v", 2}, {"pagesText", QJsonArray{" Página\tum ", "dois\u00a0"}}},
         QStringLiteral("Página um dois")},
    };
    for (const Case &c : cases) {
        const auto entry = HomeSearch::indexEntryFor(c.sideFile);
        EXPECT_EQ(entry ? std::optional<QString>(entry->flat) : std::nullopt, c.flat);
        if (entry) {
            // The second form, in capitals and without accents, lets "página" and "PAGINA" meet.
            EXPECT_EQ(entry->folded, "PAGINA UM DOIS");
        }
    }
}

} // namespace
} // namespace paginor
