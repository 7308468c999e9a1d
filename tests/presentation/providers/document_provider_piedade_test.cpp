/*
 * Exercises the Piedade batch, a session mode whose originals live in a temporary folder of their
 * own and which never touches the ordinary draft. Beginning a batch saves the open document's
 * draft and empties the session; imports then fill the batch's folder, and ending, clearing,
 * disposing or beginning again removes it. Some of these deletions are awaited and others run in
 * the background, which is why some checks poll and others look at once. The later tests cover
 * which source files may be deleted after an import: copies in disposable places, but not the
 * user's own files or the originals.
 */
#include "presentation/providers/session_fixture.h"

#include "domain/entities/argument_error.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace paginor::test {
namespace {

// Creates missing parent folders and writes one byte, returning the path so that a file can be
// made and named in one statement. If opening fails, the test is marked as failed but goes on, and
// the path is returned all the same.
QString touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
    return path;
}

class PiedadeSession : public SessionTest
{
protected:
    DocumentFormData piedadeForm() const { return form(QStringLiteral("Piedade"), LocationType::piedade); }

    // The folder the session's originals went to (all pages share it).
    QString sessionFolder() const
    {
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded by hand. Calling first() on an empty list would be undefined.
        if (!session_->hasPages()) {
            ADD_FAILURE() << "the session has no pages";
            return {};
        }
        return QFileInfo(session_->pages().first().imagePath()).path();
    }

    // Each batch's folder lies directly below this one.
    static QString root() { return DocumentProvider::piedadeTempRoot(); }
};

TEST_F(PiedadeSession, RefusesAFormOutsideThePiedadeModeAndKeepsTheDocument)
{
    session_->setFormData(form());
    addPages(2);
    // The spy starts after the setup, whose own notifications would otherwise be counted.
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    // Caught by hand, not with EXPECT_THROW, so that the message can be compared too.
    try {
        session_->beginPiedadeSession(form());
        FAIL() << "a casa de oração form must be refused";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("O formulário não é do modo Piedade."));
    }
    // The refusal has to come before any change: no notification, and pages and form as they were.
    EXPECT_EQ(notified.count(), 0);
    EXPECT_FALSE(session_->isPiedadeSession());
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_EQ(session_->formData()->locationType(), LocationType::casaDeOracao);
}

TEST_F(PiedadeSession, StartingWritesThePendingDraftThenOpensAnEmptyBatch)
{
    session_->setFormData(form());
    addPages(2);
    // The change is still waiting for the timer and nothing is stored, so a draft found later can
    // only come from beginning the batch.
    ASSERT_TRUE(DocumentProviderTestAccess::saveTimerActive(*session_));
    ASSERT_FALSE(draftStored());

    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    session_->beginPiedadeSession(piedadeForm());
    EXPECT_GE(notified.count(), 1);
    EXPECT_TRUE(session_->isPiedadeSession());
    EXPECT_FALSE(session_->hasPages());
    EXPECT_EQ(session_->formData()->locationType(), LocationType::piedade);
    EXPECT_FALSE(DocumentProviderTestAccess::saveTimerActive(*session_));

    // The ordinary document's draft holds its two pages and survives the batch.
    ASSERT_TRUE(waitUntil([this] { return draftStored(); }));
    const std::optional<DraftSummary> summary = run(drafts_->summary());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->pageCount, 2);

    // Nothing of the batch is written as a draft, and a restore is refused meanwhile.
    addPages(1);
    EXPECT_FALSE(DocumentProviderTestAccess::saveTimerActive(*session_));
    EXPECT_FALSE(run(session_->restoreDraft()));
    run(session_->flushDraft());
    // Still two pages: had the flush written the batch, the summary would say one.
    EXPECT_EQ(run(drafts_->summary())->pageCount, 2);

    // Clearing the document ends the batch and leaves the ordinary draft alone.
    const QString folder = sessionFolder();
    session_->clearDocument();
    EXPECT_FALSE(session_->isPiedadeSession());
    EXPECT_FALSE(session_->hasPages());
    ASSERT_TRUE(waitUntil([&folder] { return !QFileInfo::exists(folder); }));
    EXPECT_TRUE(draftStored());
    // The restore refused during the batch works again now, and brings back the two ordinary
    // pages.
    EXPECT_TRUE(run(session_->restoreDraft()));
    EXPECT_EQ(session_->pageCount(), 2);
}

TEST_F(PiedadeSession, OriginalsGoToTheSessionFolderAndTheFirstImportSweepsEarlierOnes)
{
    // One file inside a folder like an earlier batch's and one loose in the root: the sweep has to
    // take both, and the emptied folder as well.
    const QString leftover = touch(root() + QStringLiteral("/1_1/orig_1.jpg"));
    const QString stray = touch(root() + QStringLiteral("/stray.jpg"));
    session_->beginPiedadeSession(piedadeForm());
    addPages(2);

    const QString folder = sessionFolder();
    // Paths are compared as text, so the root is normalised first.
    EXPECT_EQ(QFileInfo(folder).path(), QDir::cleanPath(root()));
    EXPECT_EQ(QFileInfo(session_->pages()[1].imagePath()).path(), folder);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(leftover).path()));
    EXPECT_FALSE(QFileInfo::exists(stray));
    // The ordinary originals folder may be absent or empty; it only must not hold anything from
    // the batch.
    EXPECT_FALSE(QDir(originalsFolder()).exists() && !QDir(originalsFolder()).isEmpty());

    // A second session gets a folder of its own; the first one's goes.
    session_->beginPiedadeSession(piedadeForm());
    addPages(1);
    EXPECT_NE(sessionFolder(), folder);
    ASSERT_TRUE(waitUntil([&folder] { return !QFileInfo::exists(folder); }));
}

TEST_F(PiedadeSession, PdfPagesAreRasterisedIntoTheSessionFolder)
{
    const QString pdf = writePdf(root_.path() + QStringLiteral("/two.pdf"), makePdf(2));
    session_->beginPiedadeSession(piedadeForm());
    EXPECT_EQ(run(session_->addPagesFromPdf(pdf)), 2);
    const QString folder = sessionFolder();
    EXPECT_EQ(QFileInfo(folder).path(), QDir::cleanPath(root()));
    for (const DocumentPage &page : session_->pages()) {
        // The fake pipeline remembers which file each page was ingested from, here the page image
        // made from the PDF. It must have lain in the batch's folder and be gone after the import,
        // while the PDF itself stays.
        const QString rasterised = pipeline_.sourceOf(page.imagePath());
        EXPECT_EQ(QFileInfo(rasterised).path(), folder) << rasterised.toStdString();
        EXPECT_FALSE(QFileInfo::exists(rasterised));
    }
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(PiedadeSession, EndingDeletesTheFolderAndWithoutASessionDoesNothing)
{
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    run(session_->endPiedadeSession());
    EXPECT_EQ(notified.count(), 0);

    session_->beginPiedadeSession(piedadeForm());
    addPages(1);
    const QString folder = sessionFolder();
    // Drops the notifications from beginning and adding, leaving only those of the end.
    notified.clear();
    run(session_->endPiedadeSession());
    EXPECT_GE(notified.count(), 1);
    EXPECT_FALSE(session_->isPiedadeSession());
    EXPECT_FALSE(session_->hasPages());
    EXPECT_FALSE(session_->hasFormData());
    // Checked without polling: endPiedadeSession finishes only once the folder is deleted, unlike
    // clearDocument.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(PiedadeSession, StaleSweepSparesAnOpenSession)
{
    session_->beginPiedadeSession(piedadeForm());
    addPages(1);
    const QString folder = sessionFolder();
    run(session_->clearStalePiedadeOriginals());
    EXPECT_TRUE(QFileInfo::exists(session_->pages().first().imagePath()));

    session_->dispose();
    ASSERT_TRUE(waitUntil([&folder] { return !QFileInfo::exists(folder); }));
}

TEST_F(PiedadeSession, StaleSweepRemovesFoldersOfSessionsNeverEnded)
{
    touch(root() + QStringLiteral("/1_1/orig_1.jpg"));
    run(session_->clearStalePiedadeOriginals());
    // With no batch open, the root folder goes too, not just what is in it.
    EXPECT_FALSE(QFileInfo::exists(root()));
}

// A session whose cleaner counts a folder of the test as the temporary place of pickers.
class PiedadeSources : public PiedadeSession
{
protected:
    PiedadeSources()
    {
        pickerDir_ = root_.path() + QStringLiteral("/picker");
        picturesDir_ = root_.path() + QStringLiteral("/home/Pictures");
        QDir().mkpath(pickerDir_);
        QDir().mkpath(picturesDir_);
        // The whole temporary folder counts as disposable, although the batch's originals lie
        // there. Only the protection of originals then keeps them from being deleted.
        const QStringList roots{pickerDir_, AppTempDir::path()};
        // The list is captured by value because the roots can be asked for after this constructor
        // has returned.
        CaptureSourceCleaner cleaner(
            {.disposableRoots = [roots]() -> QCoro::Task<QStringList> { co_return roots; }, .scannerOutputDir = {}});
        // The new session is built before the assignment destroys the old one, so the old one is
        // shut down first.
        session_->dispose();
        session_ = std::make_unique<DocumentProvider>(pipeline_, *generator_, filed(), compression_, *drafts_,
                                                      *preferences_, cleaner);
    }

    // Files in the picker folder may be deleted; the pictures folder is under no disposable root
    // and stands for the user's own files.
    QString pickerDir_;
    QString picturesDir_;
};

TEST_F(PiedadeSources, DisposableCopiesGoAfterTheImportAndTheUsersFilesStay)
{
    const QString copy = touch(pickerDir_ + QStringLiteral("/copy.jpg"));
    const QString failing = touch(pickerDir_ + QStringLiteral("/broken.jpg"));
    const QString photo = touch(picturesDir_ + QStringLiteral("/photo.jpg"));
    // A copy whose import fails is of no more use than an imported one, so it is expected to go as
    // well.
    pipeline_.failingIngests.insert(failing);

    // Outside a batch nothing is deleted.
    run(session_->addPages({copy}, PageSource::gallery));
    EXPECT_TRUE(QFileInfo::exists(copy));

    session_->beginPiedadeSession(piedadeForm());
    const QList<int> added = run(session_->addPages({copy, failing, photo}, PageSource::gallery));
    // Beginning the batch emptied the document, so indexes start at 0 again. The failed file takes
    // none: the copy is 0 and the photo 1.
    EXPECT_EQ(added, (QList<int>{0, 1}));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(failing));
    EXPECT_TRUE(QFileInfo::exists(photo));
    // The session's own originals lie in the temporary folder too, and are protected.
    EXPECT_TRUE(QFileInfo::exists(session_->pages().first().imagePath()));

    const QString replacement = touch(pickerDir_ + QStringLiteral("/again.jpg"));
    EXPECT_TRUE(run(session_->replacePage(1, replacement, PageSource::gallery)));
    EXPECT_FALSE(QFileInfo::exists(replacement));

    // Asking for it by name does not help: a file in the originals folder is kept even though its
    // place is disposable.
    const QString protectedFile = touch(AppTempDir::path() + QStringLiteral("/paginor_originals/orig_1.jpg"));
    run(session_->discardPiedadeSources({protectedFile, QStringLiteral("relative.jpg")}));
    EXPECT_TRUE(QFileInfo::exists(protectedFile));
}

TEST_F(PiedadeSession, WithoutDisposablePlacesNothingIsDeleted)
{
    // Lies in the temporary folder that the previous test declares disposable. Here no such place
    // is declared, so even the explicit discard leaves it.
    const QString copy = touch(AppTempDir::path() + QStringLiteral("/picker/copy.jpg"));
    session_->beginPiedadeSession(piedadeForm());
    run(session_->addPages({copy}, PageSource::gallery));
    run(session_->discardPiedadeSources({copy}));
    EXPECT_TRUE(QFileInfo::exists(copy));
}

} // namespace
} // namespace paginor::test
