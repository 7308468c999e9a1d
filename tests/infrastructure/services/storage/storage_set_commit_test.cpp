/*
 * Checks that a set of PDFs and their side files is committed as one: either each part gets its
 * final name, or everything goes back as it was. commitPdfSet takes parts already written under
 * temporary names, plus filed PDFs to delete, and returns the deletions it could not do. A commit
 * that is killed leaves a record file in the folder, which clearStaleTempFiles later uses to undo
 * or finish the set. Some tests write such records by hand to reproduce the moment of the kill, so
 * their names and keys must match what the service reads.
 */
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_service.h"

#include "domain/repositories/file_system_exception.h"
#include "storage_test_support.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace paginor::test {
namespace {

// Relative to the documents folder, as savePdf and the paths in a commit record need it. month()
// gives the same folder as an absolute path, so the two have to change together.
const char *const folder = "DEPT/2024/MARCO";

class StorageSetTest : public StorageTest
{
protected:
    QString month() const { return documents() + "/DEPT/2024/MARCO"; }
    QString at(const QString &name) const { return month() + "/" + name; }

    // A part written as the generator writes it: the PDF and its side file under temporary names.
    PdfSetPart written(const QString &name, const QByteArray &bytes, PdfCommitMode mode = PdfCommitMode::noReplace)
    {
        const QString temporary = runTask(storage_->savePdf(folder, name + ".tmp", bytes));
        OrderedJson side = OrderedJson::object();
        // The record repeats the PDF's bytes, so a test can tell which PDF a side file was written
        // for.
        side.insert("v", 3).insert("part", QString::fromUtf8(bytes));
        runTask(storage_->savePdfMetadata(temporary, side));
        // At this point nothing exists under the final name; at(name) is just where the commit
        // should put it.
        return {temporary, at(name), mode};
    }

    // A filed PDF with its side file.
    void filed(const QString &name, const QByteArray &bytes)
    {
        writeFile(at(name), bytes);
        // chopped(4) drops ".pdf", so "A (1).pdf" gives "A (1).meta.json"; the name must end in
        // those four characters. The content is not JSON, which is enough because it is compared
        // as plain bytes.
        writeFile(at(name).chopped(4) + ".meta.json", "side of " + bytes);
    }
};

TEST_F(StorageSetTest, EveryPartTakesItsNameWithItsSideFileAndNothingElseStays)
{
    const QList<PdfSetPart> parts = {written("A (1).pdf", "one"), written("A (2).pdf", "two")};

    // The returned list holds deletions that failed, so an empty list means there is nothing left
    // to clean up.
    EXPECT_TRUE(runTask(storage_->commitPdfSet(parts, {})).isEmpty());

    EXPECT_EQ(treeOf(month()), (QStringList{"A (1).meta.json", "A (1).pdf", "A (2).meta.json", "A (2).pdf"}));
    EXPECT_EQ(readFile(at("A (1).pdf")), "one");
    EXPECT_EQ(readFile(at("A (2).meta.json")), R"({"v":3,"part":"two"})");
}

TEST_F(StorageSetTest, ReplacingPartsAndDeletingTheRestLeavesOnlyTheNewSet)
{
    filed("A (1).pdf", "old one");
    filed("A (2).pdf", "old two");
    filed("A (3).pdf", "old three");
    filed("B.pdf", "unrelated");
    const QList<PdfSetPart> parts = {written("A (1).pdf", "one", PdfCommitMode::replace),
                                     written("A (2).pdf", "two", PdfCommitMode::replace)};

    // A (1).pdf is both a part's final name and in the deletions. The new file must win: deleting
    // it after the move would lose the document just filed.
    const QList<PdfLeftBehind> left = runTask(storage_->commitPdfSet(parts, {at("A (3).pdf"), at("A (1).pdf")}));

    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(treeOf(month()),
              (QStringList{"A (1).meta.json", "A (1).pdf", "A (2).meta.json", "A (2).pdf", "B.meta.json", "B.pdf"}));
    EXPECT_EQ(readFile(at("A (1).pdf")), "one");
    EXPECT_EQ(readFile(at("A (2).meta.json")), R"({"v":3,"part":"two"})");
    // B.pdf lies in the same folder but in neither list, so it has to come through unchanged.
    EXPECT_EQ(readFile(at("B.pdf")), "unrelated");
}

TEST_F(StorageSetTest, AFailureHalfWayPutsEverythingBackAndRemovesTheTemporaries)
{
    filed("A (1).pdf", "old one");
    filed("A (3).pdf", "old three");
    // The order of the parts matters: the first has to replace its file before the second fails,
    // or there would be nothing to put back.
    const QList<PdfSetPart> parts = {written("A (1).pdf", "one", PdfCommitMode::replace),
                                     written("A (2).pdf", "two", PdfCommitMode::noReplace)};
    // (2) was free when chosen and is taken now: the set stops there, after (1) took its place.
    writeFile(at("A (2).pdf"), "filed meanwhile");

    try {
        runTask(storage_->commitPdfSet(parts, {at("A (3).pdf")}));
        ADD_FAILURE() << "the set was committed";
    } catch (const FileSystemException &failure) {
        // EEXIST shows that the set stopped at the taken name and not at some earlier step.
        EXPECT_EQ(failure.osErrorCode(), EEXIST);
    }

    // A (3).pdf is still there, so a failed set carries out none of its deletions. A (2).pdf has
    // no side file beside it, so the failed part left none of its own.
    EXPECT_EQ(treeOf(month()),
              (QStringList{"A (1).meta.json", "A (1).pdf", "A (2).pdf", "A (3).meta.json", "A (3).pdf"}));
    EXPECT_EQ(readFile(at("A (1).pdf")), "old one");
    EXPECT_EQ(readFile(at("A (1).meta.json")), "side of old one");
    EXPECT_EQ(readFile(at("A (2).pdf")), "filed meanwhile");
    EXPECT_EQ(readFile(at("A (3).pdf")), "old three");
}

// A failed deletion is treated differently from a failed move: by then the new files are in place,
// so the call reports the path with a reason instead of throwing and undoing the set.
TEST_F(StorageSetTest, ADeletionThatCannotBeDoneIsGivenBackAndTheSetStays)
{
    const QString outside = outsideFolder() + "/X.pdf";
    writeFile(outside, "elsewhere");
    const QList<PdfSetPart> parts = {written("A.pdf", "one")};

    const QList<PdfLeftBehind> left = runTask(storage_->commitPdfSet(parts, {outside}));

    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().path, outside);
    EXPECT_FALSE(left.first().reason.isEmpty());
    EXPECT_EQ(readFile(outside), "elsewhere");
    EXPECT_EQ(treeOf(month()), (QStringList{"A.meta.json", "A.pdf"}));
}

TEST_F(StorageSetTest, AMissingTemporaryOrAPathOutsideChangesNothing)
{
    filed("A (1).pdf", "old one");
    // No file was written under this temporary name. It comes second in the list, after a part
    // that could be moved without trouble.
    const PdfSetPart missing{at("A (2).pdf.tmp"), at("A (2).pdf"), PdfCommitMode::noReplace};
    const QList<PdfSetPart> parts = {written("A (1).pdf", "one", PdfCommitMode::replace), missing};
    EXPECT_THROW(runTask(storage_->commitPdfSet(parts, {})), FileSystemException);
    EXPECT_EQ(readFile(at("A (1).pdf")), "old one");
    EXPECT_FALSE(QFile::exists(at("A (2).pdf")));

    // The final path climbs out of the documents folder, which is refused for the target of a move
    // just as it is for a deletion.
    const PdfSetPart escaping{at("A (1).pdf.tmp"), documents() + "/../A.pdf", PdfCommitMode::noReplace};
    EXPECT_THROW(runTask(storage_->commitPdfSet({escaping}, {})), FileSystemException);
    EXPECT_FALSE(QFile::exists(home() + "/A.pdf"));
    EXPECT_EQ(readFile(at("A (1).pdf")), "old one");
}

// The record of a set stopped half-way, as a kill leaves it, and the next start's sweep.
TEST_F(StorageSetTest, TheSweepUndoesASetNotWhollyInPlaceAndFinishesOneThatIs)
{
    filed("A (1).pdf", "old one");
    // (1) has replaced the filed one, kept aside; (2) has not moved yet.
    writeFile(at(".paginor-commit-7_1-0.old"), "old one");
    writeFile(at(".paginor-commit-7_1-0.old.meta"), "side of old one");
    QFile::remove(at("A (1).pdf"));
    QFile::remove(at("A (1).meta.json"));
    writeFile(at("A (1).pdf"), "one");
    writeFile(at("A (1).meta.json"), "side of one");
    // This temporary is what marks the set as unfinished. A (1).pdf.tmp is gone because that part
    // has moved, but one part that has not is enough to undo the whole set.
    writeFile(at("A (2).pdf.tmp"), "two");
    writeFile(at("A (2).tmp.meta.json"), "side of two");
    const auto record = [&](const QString &name) {
        // The temporary, final and deletion paths are relative to the documents folder, while
        // "kept" is a bare file name. The second part has no "kept" because no file was there to
        // be replaced.
        const QJsonObject object{{"v", 1},
                                 {"parts",
                                  QJsonArray{QJsonObject{{"temporary", QString(folder) + "/A (1).pdf.tmp"},
                                                         {"final", QString(folder) + "/A (1).pdf"},
                                                         {"side", true},
                                                         {"kept", ".paginor-commit-7_1-0.old"}},
                                             QJsonObject{{"temporary", QString(folder) + "/A (2).pdf.tmp"},
                                                         {"final", QString(folder) + "/A (2).pdf"},
                                                         {"side", true}}}},
                                 {"deletions", QJsonArray{QString(folder) + "/A (3).pdf"}}};
        writeFile(at(name), QJsonDocument(object).toJson());
    };
    record(".paginor-commit-7_1.json");
    // Listed in the record as a deletion, so this file shows which way the sweep goes: it stays
    // when the set is undone and goes when the set is finished.
    filed("A (3).pdf", "old three");

    runTask(storage_->clearStaleTempFiles());
    // The old files are back under their names, and the second part's temporaries, the kept files
    // and the record itself are gone.
    EXPECT_EQ(treeOf(month()), (QStringList{"A (1).meta.json", "A (1).pdf", "A (3).meta.json", "A (3).pdf"}));
    EXPECT_EQ(readFile(at("A (1).pdf")), "old one");
    EXPECT_EQ(readFile(at("A (1).meta.json")), "side of old one");

    // Every temporary renamed: the set is in place; what was kept aside and the deletions go.
    writeFile(at(".paginor-commit-7_1-0.old"), "old one");
    writeFile(at("A (1).pdf"), "one");
    writeFile(at("A (2).pdf"), "two");
    writeFile(at("A (2).meta.json"), "side of two");
    // The same record as before, but now no temporary exists, so the sweep goes forward instead of
    // back. The choice rests on the files on disk, not on a mark in the record.
    record(".paginor-commit-7_1.json");
    runTask(storage_->clearStaleTempFiles());
    // A (3).pdf and its side file are now deleted, and the kept old PDF is gone as well.
    EXPECT_EQ(treeOf(month()), (QStringList{"A (1).meta.json", "A (1).pdf", "A (2).meta.json", "A (2).pdf"}));
    EXPECT_EQ(readFile(at("A (1).pdf")), "one");

    // A record that never took its name, or cannot be read, moves nothing.
    writeFile(at(".paginor-commit-8_2.json.tmp"), "{");
    // A path with ".." makes the record unusable. It stays in the folder, while the unfinished
    // ".json.tmp" beside it is removed like any other temporary.
    writeFile(at(".paginor-commit-9_3.json"), R"({"v":1,"parts":[{"temporary":"../../x","final":"x","side":true}]})");
    runTask(storage_->clearStaleTempFiles());
    EXPECT_EQ(
        treeOf(month()),
        (QStringList{".paginor-commit-9_3.json", "A (1).meta.json", "A (1).pdf", "A (2).meta.json", "A (2).pdf"}));
}

// Another run commits a set: (1) is in place, (2) not yet, and that run holds its record's lock.
TEST_F(StorageSetTest, TheSweepLeavesALiveOwnersSetAloneAndItsUndoOnlyWhatItPlaced)
{
    const PdfSetPart one = written("A (1).pdf", "one");
    const PdfSetPart two = written("A (2).pdf", "two");
    // The final name plus ".tmp" gives the temporary name again, the same rule written() uses.
    const auto part = [&](const PdfSetPart &written) {
        return QJsonObject{
            {"temporary", QString(folder) + "/" + QFileInfo(written.finalPath).fileName() + ".tmp"},
            {"final", QString(folder) + "/" + QFileInfo(written.finalPath).fileName()},
            {"side", true},
            {"placed", StorageFiles::identityOf(written.temporaryPath)},
            {"sidePlaced", StorageFiles::identityOf(*StorageService::metadataPathFor(written.temporaryPath))}};
    };
    const QJsonObject record{{"v", 2}, {"parts", QJsonArray{part(one), part(two)}}, {"deletions", QJsonArray{}}};
    writeFile(at(".paginor-commit-7_1.json"), QJsonDocument(record).toJson());
    // These two renames bring the folder to the half-way state; the second part keeps its
    // temporary names.
    ASSERT_TRUE(QFile::rename(one.temporaryPath, one.finalPath));
    ASSERT_TRUE(QFile::rename(at("A (1).tmp.meta.json"), at("A (1).meta.json")));
    // A flock lock belongs to the open file and not to the process, so this descriptor blocks the
    // sweep even though both run in the same process. That is how the test can play the other run.
    const int owner = ::open(QFile::encodeName(at(".paginor-commit-7_1.json")).constData(), O_RDONLY);
    ASSERT_GE(owner, 0);
    ASSERT_EQ(::flock(owner, LOCK_EX), 0);

    const QStringList live = treeOf(month());
    // While the lock is held the sweep removes nothing, not even the second part's temporaries,
    // which would count as stale without the record's owner.
    EXPECT_EQ(runTask(storage_->clearStaleTempFiles()), 0);
    EXPECT_EQ(treeOf(month()), live);

    // Something else took (1)'s name meanwhile (another run's undo restored an old file there):
    // once the owner is gone, its undo leaves that file and takes only what it placed.
    ASSERT_TRUE(QFile::remove(one.finalPath));
    // Same name but a new file, so its identity no longer matches the recorded one. Going by the
    // name alone, the undo would delete it.
    writeFile(one.finalPath, "not the set's");
    ::close(owner);
    // Closing the descriptor released the lock, as the end of a process does, so the set now
    // counts as abandoned and is undone.
    runTask(storage_->clearStaleTempFiles());
    // The first part's side file was still the one the set had placed, so it went, along with the
    // second part's temporaries and the record. The PDF and its side file are judged separately.
    EXPECT_EQ(treeOf(month()), QStringList{"A (1).pdf"});
    EXPECT_EQ(readFile(one.finalPath), "not the set's");
}

// The set that files the open document takes its draft's record with it; its images stay.
TEST_F(StorageSetTest, TheOpenDocumentsDraftGoesWithItsSetAndComesBackWhenTheSetFails)
{
    const QString draft = home() + "/support/drafts/current";
    // The service learns through this lookup which file is the draft's record.
    storage_->setDraftRecordLookup([draft]() -> QCoro::Task<QString> { co_return draft + "/session.json"; });
    writeFile(draft + "/session.json", "draft");
    writeFile(draft + "/originals/page.jpg", "image");

    // B.pdf is taken, so the set fails at its second part and the draft's record has to be back
    // afterwards; losing it would lose the open document without having filed it.
    writeFile(at("B.pdf"), "filed meanwhile");
    EXPECT_THROW(
        runTask(storage_->commitPdfSet({written("A.pdf", "one"), written("B.pdf", "two")}, {}, PdfSetDraft::filed)),
        FileSystemException);
    EXPECT_EQ(treeOf(draft), (QStringList{"originals", "originals/page.jpg", "session.json"}));
    EXPECT_EQ(readFile(draft + "/session.json"), "draft");

    // A.pdf can be written again without replacing because the failed set gave its name back. With
    // untouched, a set unrelated to the open document leaves the draft alone even when it
    // succeeds.
    runTask(storage_->commitPdfSet({written("A.pdf", "one")}, {}, PdfSetDraft::untouched));
    EXPECT_EQ(treeOf(draft), (QStringList{"originals", "originals/page.jpg", "session.json"}));

    runTask(storage_->commitPdfSet({written("C.pdf", "three")}, {}, PdfSetDraft::filed));
    // The record is gone but its folder and images remain, so a filed set removes that one file
    // and not the draft's folder.
    EXPECT_EQ(treeOf(draft), (QStringList{"originals", "originals/page.jpg"}));
    EXPECT_EQ(treeOf(month()), (QStringList{"A.meta.json", "A.pdf", "B.pdf", "C.meta.json", "C.pdf"}));
}

} // namespace
} // namespace paginor::test
