/*
 * Runs FolderScanPrompt::pickFolderScan against a real FolderImportService and real files in a
 * sandbox folder, with the chooser and the navigator replaced. A picked folder either comes back
 * as a scan or leaves a message in the queue, and the tests check both. The chooser lambda reads
 * the fixture's state when it is called, so a test can set failWith or count the openings between
 * picks.
 */
#include "infrastructure/services/folder_import/folder_import_service.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/piedade/folder_scan_prompt.h"
#include "support/fake_navigator.h"
#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor {
namespace {

using test::runTask;

// The prompt over the real folder scan, with a folder chooser that answers what a user picks.
class FolderScanPromptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = test::sandboxRoot() + "/chosen";
        // Files left by an earlier test would change the counts, so the folder is emptied before
        // it is made again.
        QDir(root).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root));
    }

    // Creates empty files named "ficha 1.jpg" up to the count. A second call reopens the existing
    // names and adds the rest, so touch(201) after touch(200) leaves 201 files, not 401.
    void touch(int count) const
    {
        for (int i = 1; i <= count; ++i) {
            QFile file(root + QStringLiteral("/ficha %1.jpg").arg(i));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // The chooser captures this, so the returned service must not outlive the fixture.
    FolderImportService service(std::optional<QString> chosen)
    {
        return FolderImportService(true, false, [this, chosen]() -> QCoro::Task<std::optional<QString>> {
            // Counted before the possible throw, so a failed opening counts as well.
            ++choosers;
            if (failWith)
                failWith();
            co_return chosen;
        });
    }

    std::optional<FolderScan> pick(FolderImportService *folders)
    {
        FolderScanContext context;
        context.service = folders;
        context.messages = &messages;
        context.navigator = &navigator;
        context.screen = &screen;
        return runTask(FolderScanPrompt::pickFolderScan(context));
    }

    QString shown() const { return messages.hasCurrent() ? messages.currentText() : QString(); }

    QString root;
    int choosers = 0;
    std::function<void()> failWith;
    TransientMessageQueue messages;
    test::FakeNavigator navigator;
    QObject screen;
};

TEST_F(FolderScanPromptTest, TakesUpToTwoHundredFilesAndRefusesMore)
{
    touch(200);
    FolderImportService folders = service(root);
    const std::optional<FolderScan> scan = pick(&folders);
    ASSERT_TRUE(scan.has_value());
    EXPECT_EQ(scan->paths.size(), 200);
    EXPECT_TRUE(scan->paths.first().endsWith("/ficha 1.jpg"));
    // Plain text order would end with "ficha 99.jpg"; comparing the numbers puts 200 last.
    EXPECT_TRUE(scan->paths.last().endsWith("/ficha 200.jpg")) << "natural order of the names";
    EXPECT_EQ(shown(), QString());

    touch(201);
    EXPECT_FALSE(pick(&folders).has_value());
    EXPECT_EQ(shown(), "Pasta com mais de 200 arquivos. Divida em pastas menores.");
}

TEST_F(FolderScanPromptTest, EveryFolderFailureBecomesItsMessage)
{
    struct Case
    {
        const char *what;
        std::optional<QString> chosen;
        QString message;
    };
    QDir().mkpath(root + "/empty");
    // The first path exists but holds nothing. The second is not created, so listing it fails.
    const Case cases[] = {
        {"an empty folder", root + "/empty", "A pasta não tem imagens nem PDFs."},
        {"a folder that cannot be listed", root + "/gone", "Não foi possível ler a pasta."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        FolderImportService folders = service(c.chosen);
        EXPECT_FALSE(pick(&folders).has_value());
        EXPECT_EQ(shown(), c.message);
    }

    // A chooser that fails counts as no chooser.
    failWith = [] { throw std::runtime_error("no portal"); };
    messages.clear();
    FolderImportService broken = service(root);
    EXPECT_FALSE(pick(&broken).has_value());
    EXPECT_EQ(shown(), "O seletor de pastas não está disponível.");
}

TEST_F(FolderScanPromptTest, WithoutAServiceNoChooserOpens)
{
    EXPECT_FALSE(pick(nullptr).has_value());
    EXPECT_EQ(shown(), "O seletor de pastas não está disponível.");
    EXPECT_EQ(choosers, 0);
}

TEST_F(FolderScanPromptTest, ACancelledChooserIsSilentAndAGoneScreenShowsNothing)
{
    FolderImportService cancelled = service(std::nullopt);
    EXPECT_FALSE(pick(&cancelled).has_value());
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(shown(), QString());

    // The chosen folder is empty, which gives a message while the screen is shown. With the screen
    // gone the pick still answers none, but the message is held back.
    navigator.shown = false;
    FolderImportService empty = service(root);
    EXPECT_FALSE(pick(&empty).has_value());
    EXPECT_EQ(shown(), QString());
}

} // namespace
} // namespace paginor
