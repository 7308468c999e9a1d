/*
 * Exercises the writing half of the storage service on real folders: saving, committing, deleting,
 * clearing, sweeping and sizing caches. A test lays out files with the fixture's helpers, runs one
 * service task to its end through runTask, then compares the whole folder listing, so a stray
 * temporary fails it as surely as a missing file. A PDF is first saved under a temporary name, its
 * side file is written next to that name, and a commit moves both into place. Links and ".." paths
 * check that nothing outside the documents folder is touched. The last fixture covers the batch
 * save, which takes a callback that can cancel it midway.
 */
#include "infrastructure/services/storage/storage_service.h"

#include "domain/entities/argument_error.h"
#include "domain/entities/pdf_metadata.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "storage_test_support.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace paginor::test {
namespace {

// The order of the inserts matters: the tests compare the stored file byte for byte, so record(1)
// has to come out as {"v":3,"part":1} and not with the keys swapped.
OrderedJson record(int part)
{
    OrderedJson json = OrderedJson::object();
    json.insert("v", 3).insert("part", part);
    return json;
}

// The last ".pdf" of the file name is cut out and ".meta.json" is added at the end.
// "/d/A.pdf.x.pdf.tmp" loses its second ".pdf", becomes "/d/A.pdf.x.tmp" and so gives
// "/d/A.pdf.x.tmp.meta.json". The match is case-sensitive, and a ".pdf" in a folder's name does
// not count.
TEST(StorageSideFile, IsTheNameWithItsLastPdfTakenOut)
{
    struct Case
    {
        const char *path;
        const char *sideFile; // nullptr: none
    };
    const Case cases[] = {
        {"/d/NAME.pdf", "/d/NAME.meta.json"},
        {"/d/NAME.pdf.tmp", "/d/NAME.tmp.meta.json"},
        {"/d/A.x.pdf", "/d/A.x.meta.json"},
        {"/d/A.pdf.x.pdf", "/d/A.pdf.x.meta.json"},
        {"/d/A.pdf.x.pdf.tmp", "/d/A.pdf.x.tmp.meta.json"},
        {"/d/NAME.PDF", nullptr},
        {"/d/NAME.jpg", nullptr},
        {"/d.pdf/NAME", nullptr},
    };
    for (const Case &c : cases) {
        const auto sideFile = StorageService::metadataPathFor(QString::fromUtf8(c.path));
        if (c.sideFile)
            EXPECT_EQ(sideFile, QString::fromUtf8(c.sideFile)) << c.path;
        else
            EXPECT_FALSE(sideFile) << c.path;
    }
}

class StorageWriteTest : public StorageTest
{
protected:
    // Nothing creates this folder until a test or the service writes into it, which is what lets a
    // test check that a refused call made no folders.
    QString month() const { return documents() + "/DEPT/2024/MARCO"; }
};

// An older PDF and side file hold the final names from the start, so this covers replacing a filed
// document and not just filing a new one.
TEST_F(StorageWriteTest, WriteThenCommitLeavesThePdfAndItsSideFile)
{
    writeFile(month() + "/NAME.pdf", "old pdf");
    writeFile(month() + "/NAME.meta.json", "old record");

    // The folder is given relative to the documents folder, while the returned path is absolute;
    // the metadata and commit calls below take that absolute path.
    const QString temporary = runTask(storage_->savePdf("DEPT/2024/MARCO", "NAME.pdf.tmp", "new pdf"));
    EXPECT_EQ(temporary, month() + "/NAME.pdf.tmp");
    // The side file follows the temporary name, NAME.pdf.tmp giving NAME.tmp.meta.json, so the
    // record of the old PDF stays as it was until the commit.
    runTask(storage_->savePdfMetadata(temporary, record(1)));
    EXPECT_EQ(readFile(month() + "/NAME.tmp.meta.json"), R"({"v":3,"part":1})");
    // The replace mode is needed because NAME.pdf is already there; with noReplace a taken name
    // makes the commit fail.
    runTask(storage_->commitPdfSet({{temporary, month() + "/NAME.pdf", PdfCommitMode::replace}}, {}));

    // The exact listing shows that both temporaries are gone, and the contents below show that the
    // PDF and its record were replaced together.
    EXPECT_EQ(treeOf(month()), (QStringList{"NAME.meta.json", "NAME.pdf"}));
    EXPECT_EQ(readFile(month() + "/NAME.pdf"), "new pdf");
    EXPECT_EQ(readFile(month() + "/NAME.meta.json"), R"({"v":3,"part":1})");

    // Rewriting the side file of a filed PDF replaces it whole and leaves no temporary.
    runTask(storage_->savePdfMetadata(month() + "/NAME.pdf", record(2)));
    EXPECT_EQ(treeOf(month()), (QStringList{"NAME.meta.json", "NAME.pdf"}));
    EXPECT_EQ(readFile(month() + "/NAME.meta.json"), R"({"v":3,"part":2})");
}

TEST_F(StorageWriteTest, OnlyPdfsHaveSideFiles)
{
    for (const char *name : {"/NAME.PDF", "/NAME.jpg"}) {
        try {
            runTask(storage_->savePdfMetadata(month() + name, record(1)));
            FAIL() << name;
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8("Só PDFs têm metadados."));
        }
    }
    // The refusal comes before the folder is created, so a wrong suffix leaves no empty folders
    // behind.
    EXPECT_FALSE(exists(month()));
}

// A side file that is not a JSON object counts as no metadata: an array, cut-off JSON and a
// missing file all give an empty result instead of an exception, so a caller has one case to
// handle.
TEST_F(StorageWriteTest, LoadingASideFileGivesOnlyAnObject)
{
    writeFile(month() + "/obj.meta.json", R"({"v":3,"hasCover":false})");
    writeFile(month() + "/list.meta.json", "[1,2]");
    writeFile(month() + "/broken.meta.json", "{\"v\":");
    const auto object = runTask(storage_->loadPdfMetadata(month() + "/obj.pdf"));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->value("hasCover").toBool(true), false);
    // "/obj.PDF" is the subtle one: obj.meta.json exists and is valid, but an upper-case suffix
    // has no side file path, so nothing is loaded.
    for (const char *name : {"/list.pdf", "/broken.pdf", "/missing.pdf", "/obj.PDF"})
        EXPECT_FALSE(runTask(storage_->loadPdfMetadata(month() + name))) << name;
}

// The side file is the only copy of the recognised text: characters beyond U+FFFF and the
// characters JSON escapes must come back as they were.
TEST_F(StorageWriteTest, RecognisedTextRoundTripsThroughTheSideFile)
{
    PdfMetadata metadata;
    metadata.hasCover = false;
    metadata.qualities = QList<int>{90, 85};
    // The first text holds characters that take two UTF-16 units in a QString and four bytes in
    // UTF-8. The second holds a quote, a newline, a backslash, a tab and the control character
    // U+0001, which JSON text can't hold unescaped.
    metadata.pagesText = QStringList{QString::fromUtf8("Olá 😀 𝐀"), QString::fromUtf8("\"aspas\"\n\\ \t\x01")};
    writeFile(month() + "/NAME.pdf", "pdf");
    runTask(storage_->savePdfMetadata(month() + "/NAME.pdf", metadata.toJson()));

    EXPECT_TRUE(readFile(month() + "/NAME.meta.json").contains("Olá 😀 𝐀"));
    EXPECT_EQ(PdfMetadata::fromJson(runTask(storage_->loadPdfMetadata(month() + "/NAME.pdf"))), metadata);
}

TEST_F(StorageWriteTest, WriteFailuresKeepTheOperatingSystemsCode)
{
    // A plain file named DEPT makes it impossible to create DEPT/2024, and the system reports that
    // as ENOTDIR. The exception has to carry this code through unchanged.
    writeFile(documents() + "/DEPT", "a file where a folder should be");
    try {
        runTask(storage_->savePdf("DEPT/2024", "NAME.pdf.tmp", "pdf"));
        FAIL();
    } catch (const FileSystemException &error) {
        EXPECT_EQ(error.osErrorCode(), ENOTDIR);
    }
    // A path that climbs with ".." is a bad argument, not a disk failure, hence the other
    // exception type. The folder and the file name are checked separately, so each gets its own
    // call.
    EXPECT_THROW(runTask(storage_->savePdf("DEPT/../..", "NAME.pdf.tmp", "pdf")), ArgumentError);
    EXPECT_THROW(runTask(storage_->savePdf("DEPT", "../NAME.pdf.tmp", "pdf")), ArgumentError);
}

// Each row puts one symbolic link in the path of a save. A link out of the documents folder is
// refused even if its target is missing, while a link to another folder inside is followed, so the
// rule is about where the path ends up and not about links as such.
TEST_F(StorageWriteTest, NothingIsWrittenThroughALinkThatLeadsOutside)
{
    struct Case
    {
        const char *what;
        const char *link; // below the documents folder
        const char *leadsTo; // "outside/…" or below the documents folder
        bool piedade; // a batch save instead of a PDF
        const char *writtenAt; // below the documents folder; nullptr: refused
    };
    const Case cases[] = {
        {"a department linked outside", "DEPT", "outside/DEPT", false, nullptr},
        {"a month linked outside", "DEPT/2024/MARCO", "outside/MARCO", false, nullptr},
        {"a dangling department link", "DEPT", "outside/missing", false, nullptr},
        {"the Piedade folder linked outside", "PIEDADE", "outside/PIEDADE", true, nullptr},
        {"a department linked to another one inside", "DEPT", "OTHER", false, "OTHER/2024/MARCO/NAME.pdf.tmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows use DEPT as the link's name and QFile::link does not overwrite, so each row
        // has to start from fresh folders.
        SetUp();
        const QString outside = outsideFolder();
        const QString leadsTo = QString::fromUtf8(c.leadsTo);
        // "outside" has seven characters, so mid(7) keeps the slash: "outside/DEPT" gives "/DEPT",
        // which is joined to the outside folder's path.
        const QString target = leadsTo.startsWith("outside/") ? outside + leadsTo.mid(7) : documents() + '/' + leadsTo;
        // The dangling row needs its target to stay absent, so that folder is not created.
        if (!leadsTo.endsWith("missing")) {
            ASSERT_TRUE(QDir().mkpath(target));
        }
        const QString link = documents() + '/' + c.link;
        // The folder above the link has to exist first: for DEPT/2024/MARCO this makes DEPT/2024
        // as real folders and leaves the last name free for the link.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
        ASSERT_TRUE(QFile::link(target, link));
        // Taken after the target was made, so that any later difference comes from the save
        // itself.
        const QStringList outsideBefore = treeOf(outside);

        const auto write = [&] {
            if (c.piedade) {
                runTask(storage_->savePiedadeFiles("PIEDADE/2024/MARCO",
                                                   {{"a.pdf", []() -> QCoro::Task<QByteArray> { co_return "A"; }}},
                                                   [] { return true; }));
            } else {
                runTask(storage_->savePdf("DEPT/2024/MARCO", "NAME.pdf.tmp", "pdf"));
            }
        };
        if (c.writtenAt) {
            write();
            // Reading through OTHER, the real folder, shows that the bytes went to the link's
            // target and that the link was not replaced by a new folder.
            EXPECT_EQ(readFile(documents() + '/' + c.writtenAt), "pdf");
        } else {
            try {
                write();
                // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and
                // skip the remaining rows.
                ADD_FAILURE() << "written";
            } catch (const FileSystemException &error) {
                EXPECT_TRUE(error.isOutsideDocuments()) << error.what();
            }
            // Also refused where a filing asks for its folder, before it writes anything.
            if (!c.piedade) {
                EXPECT_THROW(runTask(storage_->filingFolder("DEPT/2024/MARCO")), FileSystemException);
            }
        }
        // For the dangling row this also shows that the missing target was not created through the
        // link.
        EXPECT_EQ(treeOf(outside), outsideBefore);
    }
}

TEST_F(StorageWriteTest, FileExistsOnlyForFiles)
{
    writeFile(month() + "/a.pdf");
    EXPECT_TRUE(runTask(storage_->fileExists("DEPT/2024/MARCO", "a.pdf")));
    // MARCO exists under DEPT/2024 but is a folder, so the answer is false.
    EXPECT_FALSE(runTask(storage_->fileExists("DEPT/2024", "MARCO")));
    EXPECT_FALSE(runTask(storage_->fileExists("DEPT/2024/MARCO", "b.pdf")));
}

TEST_F(StorageWriteTest, DeletesTakeTheSideFileAndNeverReachOutside)
{
    writeFile(month() + "/a.pdf");
    writeFile(month() + "/a.meta.json");
    writeFile(month() + "/b.jpg");
    writeFile(month() + "/b.meta.json");
    runTask(storage_->deleteFile(month() + "/a.pdf"));
    runTask(storage_->deleteFile(month() + "/b.jpg"));
    // b.meta.json stays because b.jpg has no side file path, even though the base names match;
    // a.meta.json went with a.pdf.
    EXPECT_EQ(treeOf(month()), QStringList{"b.meta.json"});

    const QString outside = outsideFolder();
    writeFile(outside + "/victim.pdf", "keep");
    writeFile(outside + "/victim.meta.json", "keep");
    // The two links test different things. Deleting a link to a file removes the link and leaves
    // its target, while a path that passes through a linked folder reaches a file outside and is
    // refused.
    ASSERT_TRUE(QFile::link(outside + "/victim.pdf", month() + "/link.pdf"));
    ASSERT_TRUE(QFile::link(outside, month() + "/elsewhere"));
    runTask(storage_->deleteFile(month() + "/link.pdf"));
    EXPECT_FALSE(exists(month() + "/link.pdf"));
    EXPECT_THROW(runTask(storage_->deleteFile(month() + "/elsewhere/victim.pdf")), FileSystemException);
    // Four steps up climb from MARCO through 2024, DEPT and the documents folder to the folder
    // above it, so the path starts with the documents folder's name but ends outside it.
    EXPECT_THROW(
        runTask(storage_->deleteFile(month() + "/../../../../" + QFileInfo(outside).fileName() + "/victim.pdf")),
        FileSystemException);
    EXPECT_THROW(runTask(storage_->deleteFile(outside + "/victim.pdf")), FileSystemException);
    // victim.meta.json must survive too: removing link.pdf must not look for a side file next to
    // the link's target.
    EXPECT_EQ(treeOf(outside), (QStringList{"victim.meta.json", "victim.pdf"}));
}

// An empty optional leaves that criterion open, so the first call takes each PDF of DEPT filed
// under MARCO 2024, whatever its second criterion would be.
TEST_F(StorageWriteTest, DeletingAFolderPrunesEmptiedFoldersBelowTheDocumentsFolder)
{
    writeFile(documents() + "/DEPT/2024/MARCO/BR 22-0001 DEPT A MARCO 2024.pdf");
    writeFile(documents() + "/DEPT/2024/MARCO/BR 22-0001 DEPT A MARCO 2024.meta.json");
    writeFile(documents() + "/DEPT/2024/MARCO/BR 22-0001 DEPT B MARCO 2024.pdf");
    writeFile(documents() + "/DEPT/2023/ABRIL/BR 22-0001 DEPT C ABRIL 2023.pdf");
    // The result counts PDFs and not files: two PDFs and one side file are removed, and the answer
    // is 2.
    EXPECT_EQ(runTask(storage_->deleteFolderFiles(QString("DEPT"), std::nullopt, QString("MARCO"), 2024)), 2);
    // DEPT/2024 was left empty and is pruned along with MARCO, while DEPT stays because 2023 still
    // holds a file.
    EXPECT_EQ(
        treeOf(documents()),
        (QStringList{"DEPT", "DEPT/2023", "DEPT/2023/ABRIL", "DEPT/2023/ABRIL/BR 22-0001 DEPT C ABRIL 2023.pdf"}));
    EXPECT_EQ(runTask(storage_->deleteFolderFiles(QString("DEPT"), std::nullopt, std::nullopt, std::nullopt)), 1);
    // Pruning stops at the documents folder, which stays even when its last file goes.
    EXPECT_TRUE(QFileInfo(documents()).isDir());
    EXPECT_EQ(treeOf(documents()), QStringList{});
    EXPECT_EQ(runTask(storage_->deleteFolderFiles(std::nullopt, std::nullopt, QString("MARCO"), 2024)), 0);
}

// Clearing takes everything below the documents folder, loose files included, but a link is
// removed as an entry and not followed; otherwise keep.pdf outside would go with it.
TEST_F(StorageWriteTest, ClearingAllRemovesLinksAsLinks)
{
    writeFile(month() + "/a.pdf");
    writeFile(documents() + "/loose.txt");
    const QString outside = outsideFolder();
    writeFile(outside + "/DEPT/keep.pdf");
    ASSERT_TRUE(QFile::link(outside, documents() + "/linked"));
    ASSERT_TRUE(QFile::link(outside + "/DEPT/keep.pdf", documents() + "/file-link.pdf"));
    runTask(storage_->clearAllFiles());
    EXPECT_TRUE(QFileInfo(documents()).isDir());
    EXPECT_EQ(treeOf(documents()), QStringList{});
    EXPECT_EQ(treeOf(outside), (QStringList{"DEPT", "DEPT/keep.pdf"}));
}

TEST_F(StorageWriteTest, ClearingAllNeedsTheRealFolderUnderAHome)
{
    // No usable HOME: the documents folder then lies in the support folder, and stays whole.
    const QString support = home() + "/support";
    writeFile(support + "/Paginor/DEPT/2024/MARCO/a.pdf");
    QProcessEnvironment blank;
    // HOME is set but blank, so a check for the variable's mere presence would not catch this
    // case.
    blank.insert("HOME", "  ");
    // A second service with its own root locator, since the fixture's one has a usable documents
    // folder. It shares the fixture's preferences and backup objects.
    StorageService homeless(*preferences_, backup_,
                            DocumentsRootLocator(
                                HostOs::linux, blank,
                                []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                                [support]() -> QCoro::Task<QString> { co_return support; },
                                [support]() -> QCoro::Task<QString> { co_return support; }));
    EXPECT_EQ(runTask(homeless.getDocumentsPath()), support + "/Paginor");
    // The path can be used for reading and saving, but clearing is refused with StateError,
    // because the fallback lies inside the support folder.
    EXPECT_THROW(runTask(homeless.clearAllFiles()), StateError);
    EXPECT_TRUE(exists(support + "/Paginor/DEPT/2024/MARCO/a.pdf"));

    // A documents folder that is a link to somewhere else is not emptied either.
    const QString outside = outsideFolder();
    writeFile(outside + "/keep.pdf");
    // The link can be made because nothing above has written below documents(). Clearing through
    // it would empty the outside folder.
    ASSERT_TRUE(QFile::link(outside, documents()));
    EXPECT_THROW(runTask(storage_->clearAllFiles()), FileSystemException);
    EXPECT_TRUE(exists(outside + "/keep.pdf"));
}

// A temporary is recognised by its name, in each folder of the tree, and must be a regular file;
// the two folders whose names end in ".tmp" are there to be left alone.
TEST_F(StorageWriteTest, TheSweepRemovesOnlyStaleTemporaries)
{
    for (const char *name : {"/a.pdf.tmp", "/b.jpg.tmp", "/c.tmp.meta.json", "/NAME.pdf", "/NAME.meta.json"})
        writeFile(month() + name);
    writeFile(documents() + "/PIEDADE/2024/MARCO/d.jpg.tmp");
    ASSERT_TRUE(QDir().mkpath(month() + "/folder.tmp"));
    ASSERT_TRUE(QDir().mkpath(month() + "/folder.pdf.tmp"));
    // The four are a.pdf.tmp, b.jpg.tmp, c.tmp.meta.json and d.jpg.tmp. A side file of a temporary
    // counts like any other, even with no PDF beside it.
    EXPECT_EQ(runTask(storage_->clearStaleTempFiles()), 4);
    EXPECT_EQ(treeOf(month()), (QStringList{"NAME.meta.json", "NAME.pdf", "folder.pdf.tmp", "folder.tmp"}));
    EXPECT_EQ(treeOf(documents() + "/PIEDADE/2024/MARCO"), QStringList{});
}

TEST_F(StorageWriteTest, CachesAreOnlyTheApplicationsOwnFolders)
{
    // The cache folders may hold files from earlier tests, and the sizes below are exact, so they
    // are emptied first.
    runTask(storage_->clearTempCache());
    const QString privateTemp = AppTempDir::path();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString shared = QDir::tempPath() + "/someone-elses.txt";
    const QString outside = outsideFolder();
    writeFile(privateTemp + "/job/page.png", QByteArray(300, 'a'));
    writeFile(cache + "/thumbs/t.jpg", QByteArray(50, 'b'));
    // The shared file sits directly in the system's temporary folder, and the next one lies behind
    // a link. Their 1000 and 2000 bytes have to stay out of the total, so a wrong boundary shows
    // up in the number.
    writeFile(shared, QByteArray(1000, 'c'));
    writeFile(outside + "/linked.bin", QByteArray(2000, 'd'));
    ASSERT_TRUE(QFile::link(outside, privateTemp + "/link"));

    // 300 bytes in the private temporary folder plus 50 in the cache folder. Clearing returns the
    // same figure as the bytes it freed.
    EXPECT_EQ(runTask(storage_->getCacheSize()), 350);
    EXPECT_EQ(runTask(storage_->clearTempCache()), 350);
    EXPECT_FALSE(exists(privateTemp + "/job/page.png"));
    // Clearing removes files and leaves the folders, so work that has already made its folder can
    // still write into it.
    EXPECT_TRUE(QFileInfo(privateTemp + "/job").isDir());
    EXPECT_FALSE(exists(cache + "/thumbs/t.jpg"));
    EXPECT_TRUE(exists(shared));
    EXPECT_TRUE(exists(outside + "/linked.bin"));
    EXPECT_EQ(runTask(storage_->getCacheSize()), 0);
}

// The Piedade batch: all of its files or none.
class PiedadeSaveTest : public StorageTest
{
protected:
    QString target() const { return documents() + "/PIEDADE/2024/MARCO"; }

    // The during callback runs when the service asks for this file's bytes, so a test can change
    // state in the middle of a batch or notice that a file was produced at all. The coroutine
    // reads its captures from the lambda object, which therefore has to outlive the task; the
    // output holds it.
    static PiedadeFileOutput output(const QString &name, QByteArray bytes, std::function<void()> during = {})
    {
        return {name, [bytes, during]() -> QCoro::Task<QByteArray> {
                    if (during)
                        during();
                    co_return bytes;
                }};
    }

    // isCurrent is what the service asks to learn whether the batch is still wanted; the default
    // says yes each time.
    QStringList save(
        QList<PiedadeFileOutput> outputs, std::function<bool()> isCurrent = [] { return true; })
    {
        return runTask(storage_->savePiedadeFiles("PIEDADE/2024/MARCO", std::move(outputs), std::move(isCurrent)));
    }
};

TEST_F(PiedadeSaveTest, SavesEveryFileInOrderAndExcludesTheFolderFromBackups)
{
    // The exclusion from backups is a side effect that may fail without failing the save; the
    // attempt is still recorded and checked at the end.
    backup_.fail = true; // ignored
    const QStringList saved = save({output("b.pdf", "B"), output("a.jpg", "A")});
    // The paths come back in the order given, b before a, while treeOf lists the names sorted.
    EXPECT_EQ(saved, (QStringList{target() + "/b.pdf", target() + "/a.jpg"}));
    EXPECT_EQ(treeOf(target()), (QStringList{"a.jpg", "b.pdf"}));
    EXPECT_EQ(readFile(target() + "/b.pdf"), "B");
    // The Piedade folder itself is excluded, not the month, so one exclusion covers later months
    // as well.
    EXPECT_EQ(backup_.excluded, QStringList{documents() + "/PIEDADE"});
}

// All the names are checked before any file is produced: an empty name, either kind of slash and a
// leading dot are invalid, and names that differ only in case count as repeated, as they would
// clash on a case-insensitive disk.
TEST_F(PiedadeSaveTest, RejectsBadAndRepeatedNamesBeforeTouchingTheDisk)
{
    struct Case
    {
        QStringList names;
        const char *message;
    };
    const Case cases[] = {
        {{"ok.pdf", ""}, "Nome de arquivo inválido no lote."}, {{"a/b.pdf"}, "Nome de arquivo inválido no lote."},
        {{"a\\b.pdf"}, "Nome de arquivo inválido no lote."},   {{".x"}, "Nome de arquivo inválido no lote."},
        {{"A.pdf", "a.PDF"}, "Nomes repetidos no lote."},
    };
    for (const Case &c : cases) {
        QList<PiedadeFileOutput> outputs;
        // A producer that runs at all fails the test. In the first row even ok.pdf must not be
        // produced, because the name after it is bad.
        for (const QString &name : c.names)
            outputs.append(output(name, "x", [] { ADD_FAILURE() << "produced"; }));
        try {
            save(outputs);
            ADD_FAILURE() << c.names.join(',').toStdString();
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
    // No row may leave so much as the documents folder behind.
    EXPECT_FALSE(exists(documents()));
    EXPECT_THROW(runTask(storage_->savePiedadeFiles("PIEDADE/..", {output("a.pdf", "x")}, [] { return true; })),
                 ArgumentError);
}

// The clash is on the third of four names, so files before and after it are covered: a and b must
// be undone, and d must not appear.
TEST_F(PiedadeSaveTest, AnExistingNameUndoesTheWholeBatchAndKeepsThatFile)
{
    writeFile(target() + "/c.pdf", "earlier");
    try {
        save({output("a.pdf", "A"), output("b.pdf", "B"), output("c.pdf", "C"), output("d.pdf", "D")});
        FAIL();
    } catch (const FileSystemException &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("O arquivo já existe."));
        // The exception carries no path here, just the message.
        EXPECT_EQ(error.path(), QString());
    }
    EXPECT_EQ(treeOf(target()), QStringList{"c.pdf"});
    EXPECT_EQ(readFile(target() + "/c.pdf"), "earlier");
}

TEST_F(PiedadeSaveTest, ACancelledOrFailedBatchLeavesNoTemporaries)
{
    bool current = true;
    try {
        // Producing b turns the batch stale, so the cancellation comes when a has been handled and
        // c is still to come.
        save({output("a.pdf", "A"), output("b.pdf", "B", [&current] { current = false; }), output("c.pdf", "C")},
             [&current] { return current; });
        FAIL();
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("Gravação cancelada."));
    }
    EXPECT_EQ(treeOf(target()), QStringList{});

    QList<PiedadeFileOutput> failing = {output("a.pdf", "A"), {"b.pdf", []() -> QCoro::Task<QByteArray> {
                                                                   throw std::runtime_error("encoder");
                                                                   // This line is not reached, but a co_return is what
                                                                   // makes the lambda a coroutine. Without it the
                                                                   // exception would leave the call itself instead of
                                                                   // travelling through the task.
                                                                   co_return QByteArray();
                                                               }}};
    // The producer's own exception type reaches the caller, after the temporaries have been
    // removed.
    EXPECT_THROW(save(failing), std::runtime_error);
    EXPECT_EQ(treeOf(target()), QStringList{});

    // A batch overtaken between its last write and its commit is also undone.
    int asked = 0;
    // The callback says yes to the first and second question and no to the third. With one file
    // the third is the last check before the commit, so a change in how often the service asks has
    // to be matched here.
    EXPECT_THROW(save({output("a.pdf", "A")}, [&asked] { return ++asked < 3; }), StateError);
    EXPECT_EQ(treeOf(target()), QStringList{});
}

} // namespace
} // namespace paginor::test
