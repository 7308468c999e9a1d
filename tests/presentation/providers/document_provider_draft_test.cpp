/*
 * Follows a draft through its life in DocumentProvider: the delayed autosave, the explicit flush,
 * the restore and the deletion. The fixture's session writes under drafts/current, where
 * session.json holds the record and the rendered folder the cached page images. Tests read that
 * folder directly, or build a second provider on the same draft storage to act as the app after a
 * restart. Much of the writing and deleting ends after the call that caused it, so results on disk
 * are awaited with waitUntil.
 */
#include "presentation/providers/session_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace paginor::test {
namespace {

using Drafts = SessionTest;

PageEdits rotated(const PageEdits &edits)
{
    return edits.rotate(90);
}

// Gives an empty object when the file is absent or does not parse, so a polling caller sees a
// missing value and tries again instead of failing.
QJsonObject storedRecord(const QString &support)
{
    QFile file(support + QStringLiteral("/drafts/current/session.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST_F(Drafts, ChangesCloserThanTheDelayAreWrittenOnceAfterTheLast)
{
    addPages(1);
    // Lets the draft of the added page be written first, so the changes below start from a known
    // count of one.
    ASSERT_TRUE(waitUntil([this] { return draftSaves_ == 1; }));
    // Each change starts the delay again. When the count is first checked, the first change is
    // about 650 ms old and the last about 250 ms, and still nothing more has been written.
    for (int month = 1; month <= 5; ++month) {
        DocumentFormData::Fields fields;
        fields.department = QStringLiteral("Tesouraria");
        fields.month = month;
        fields.year = 2024;
        session_->setFormData(DocumentFormData(fields));
        QTest::qWait(100);
    }
    // 100 ms after the last change: not yet.
    QTest::qWait(150);
    EXPECT_EQ(draftSaves_, 1);
    ASSERT_TRUE(waitUntil([this] { return draftSaves_ == 2; }));
    // A further quiet spell shows that the five changes gave one write and left no other pending.
    QTest::qWait(600);
    EXPECT_EQ(draftSaves_, 2);
    ASSERT_TRUE(waitUntil([this] { return storedRecord(support_).value("formData").toObject().value("month") == 5; }));
}

TEST_F(Drafts, NoAutosaveForAPiedadeFormOrAPristineDocument)
{
    // The form must come first: pages added without a form start an autosave, as the previous test
    // relies on.
    session_->setFormData(form(QStringLiteral("Piedade"), LocationType::piedade));
    addPages(1);
    EXPECT_FALSE(DocumentProviderTestAccess::saveTimerActive(*session_));
    // True here means that nothing failed, not that a draft exists; the next check shows that none
    // was written.
    EXPECT_TRUE(run(session_->flushDraft()));
    EXPECT_FALSE(draftStored());
    EXPECT_EQ(draftSaves_, 0);
}

TEST_F(Drafts, RestoreBringsBackTheDocumentWithoutRenderingCachedPages)
{
    session_->setFormData(form());
    addPages(2);
    run(session_->updateEditsWith(1, rotated));
    ASSERT_TRUE(run(session_->flushDraft()));
    const QList<DocumentPage> saved = session_->pages();

    DocumentProvider restored(pipeline_, *generator_, filed(), compression_, *drafts_, *preferences_,
                              CaptureSourceCleaner::none());
    run(restored.loadDraftSummary());
    ASSERT_TRUE(restored.draftSummary());
    EXPECT_EQ(restored.draftSummary()->pageCount, 2);

    // Later compared with the count after the restore: no new render means the images came from
    // the cache on disk.
    const int renders = pipeline_.renderCalls;
    QSignalSpy notified(&restored, &DocumentProvider::changed);
    EXPECT_TRUE(run(restored.restoreDraft()));
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(pipeline_.renderCalls, renders);
    ASSERT_EQ(restored.pageCount(), 2);
    EXPECT_EQ(restored.pages()[1].id(), saved[1].id());
    EXPECT_EQ(restored.pages()[1].edits().rotation(), 90);
    EXPECT_EQ(*restored.pages()[1].imageBytes(), *saved[1].imageBytes());
    ASSERT_TRUE(restored.formData());
    EXPECT_EQ(restored.formData()->toJson().toJson(), form().toJson().toJson());
    // Once restored, the draft is the open document and is no longer offered as one to continue.
    EXPECT_FALSE(restored.draftSummary());
    EXPECT_FALSE(restored.canUndo());
    restored.dispose();
}

// A restored draft starts a history of its own: nothing to undo or redo, whether the
// session is new or had its own history before it kept the draft, and whether or not the
// pages must be rendered again.
TEST_F(Drafts, ARestoredDraftHasNothingToUndoOrRedo)
{
    struct Case
    {
        const char *name;
        bool sameSession;
        bool cacheLost;
    };
    const Case cases[] = {{"after a restart", false, false},
                          {"after a restart, rendered again", false, true},
                          {"kept and continued in the same run", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's session is shared by the three cases, so each round first drops the
        // document and draft of the one before.
        session_->clearDocument();
        session_->setFormData(form());
        addPages(2);
        // Builds a history with both directions open: grayscale on both pages, enhance on the
        // second, then one undo. Grayscale can still be undone and enhance redone, and the first
        // page is left in grayscale.
        run(session_->applyFilterToAll(ImageFilter::grayscale, 0));
        run(session_->applyFilter(1, ImageFilter::enhance));
        session_->undo();
        ASSERT_TRUE(session_->canUndo());
        ASSERT_TRUE(session_->canRedo());
        session_->closeKeepingDraft();
        ASSERT_TRUE(waitUntil([this] { return draftStored(); }));
        // Removes just the rendered images; the record with the edits stays, so the restore must
        // render the pages again.
        if (c.cacheLost) {
            ASSERT_TRUE(QDir(support_ + QStringLiteral("/drafts/current/rendered")).removeRecursively());
        }

        std::unique_ptr<DocumentProvider> fresh;
        if (!c.sameSession)
            fresh = std::make_unique<DocumentProvider>(pipeline_, *generator_, filed(), compression_, *drafts_,
                                                       *preferences_, CaptureSourceCleaner::none());
        DocumentProvider &restored = c.sameSession ? *session_ : *fresh;
        run(restored.loadDraftSummary());
        ASSERT_TRUE(run(restored.restoreDraft()));
        ASSERT_EQ(restored.pageCount(), 2);
        EXPECT_EQ(restored.pages()[0].edits().filter(), ImageFilter::grayscale);
        EXPECT_FALSE(restored.canUndo());
        EXPECT_FALSE(restored.canRedo());

        // Undo and redo on an empty history must do nothing at all, so the version is compared as
        // well as the notifications.
        const int version = restored.historyVersion();
        QSignalSpy notified(&restored, &DocumentProvider::changed);
        restored.undo();
        restored.redo();
        EXPECT_EQ(notified.count(), 0);
        EXPECT_EQ(restored.historyVersion(), version);
        EXPECT_EQ(restored.pages()[0].edits().filter(), ImageFilter::grayscale);

        // The first change after the restore is the one step there is to undo.
        run(restored.applyFilter(0, ImageFilter::lighten));
        EXPECT_TRUE(restored.canUndo());
        EXPECT_FALSE(restored.canRedo());
        restored.undo();
        EXPECT_EQ(restored.pages()[0].edits().filter(), ImageFilter::grayscale);
        EXPECT_FALSE(restored.canUndo());
        // The fixture's session is not disposed here, because the next case uses it again.
        if (fresh)
            fresh->dispose();
    }
}

TEST_F(Drafts, RestoreRendersPagesTheCacheLost)
{
    addPages(2);
    ASSERT_TRUE(run(session_->flushDraft()));
    ASSERT_TRUE(QDir(support_ + QStringLiteral("/drafts/current/rendered")).removeRecursively());
    const int renders = pipeline_.renderCalls;
    DocumentProvider restored(pipeline_, *generator_, filed(), compression_, *drafts_, *preferences_,
                              CaptureSourceCleaner::none());
    EXPECT_TRUE(run(restored.restoreDraft()));
    // One render for each of the two pages whose cached image is gone.
    EXPECT_EQ(pipeline_.renderCalls, renders + 2);
    for (const DocumentPage &page : restored.pages())
        EXPECT_TRUE(page.imageBytes());
    restored.dispose();
}

TEST_F(Drafts, UnusableDraftsAreReported)
{
    // A Piedade draft is deleted.
    DocumentPage page(QStringLiteral("1_1"), support_ + QStringLiteral("/x.jpg"), 10, 10, PageSource::gallery, 1, 1);
    // Saved straight through the draft storage, because a session does not write a Piedade draft
    // of its own.
    run(drafts_->save(DraftSession{{page}, form(QStringLiteral("Piedade"), LocationType::piedade), {}}));
    ASSERT_TRUE(draftStored());
    EXPECT_FALSE(run(session_->restoreDraft()));
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message,
              QStringLiteral("O documento em andamento era da Piedade e foi descartado: os documentos da Piedade não "
                             "ficam salvos como rascunho."));
    EXPECT_FALSE(draftStored());
    EXPECT_EQ(session_->pageCount(), 0);

    // A corrupted one is set aside and reported, by the summary and by the restore.
    for (const bool summary : {true, false}) {
        session_->clearUiError();
        // The folder may have gone with the previous draft; mkpath also succeeds when it is still
        // there.
        QDir().mkpath(support_ + QStringLiteral("/drafts/current"));
        QFile record(support_ + QStringLiteral("/drafts/current/session.json"));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write("{ not json");
        record.close();
        if (summary)
            run(session_->loadDraftSummary());
        else
            EXPECT_FALSE(run(session_->restoreDraft()));
        ASSERT_TRUE(session_->uiError());
        EXPECT_EQ(session_->uiError()->message, QStringLiteral("Não foi possível recuperar o documento em andamento."));
        EXPECT_FALSE(session_->draftSummary());
    }

    // No draft at all: nothing to report.
    session_->clearUiError();
    // The same false as for an unusable draft, but without an error, so a caller tells the two
    // apart by uiError.
    EXPECT_FALSE(run(session_->restoreDraft()));
    EXPECT_FALSE(session_->uiError());
}

TEST_F(Drafts, CloseKeepingDraftWritesThePagesOfTheMoment)
{
    session_->setFormData(form());
    addPages(3);
    // The autosave is still waiting, so the record found later comes from closing and not from an
    // earlier write.
    ASSERT_TRUE(DocumentProviderTestAccess::saveTimerActive(*session_));
    session_->closeKeepingDraft();
    EXPECT_EQ(session_->pageCount(), 0);
    EXPECT_FALSE(session_->hasFormData());
    // The session is already empty at this point, yet three pages must reach the disk: the write
    // has to work on the pages as they were when closing began.
    ASSERT_TRUE(waitUntil([this] { return storedRecord(support_).value("pages").toArray().size() == 3; }));
    run(session_->loadDraftSummary());
    ASSERT_TRUE(session_->draftSummary());
    EXPECT_EQ(session_->draftSummary()->pageCount, 3);
}

TEST_F(Drafts, ClearDocumentDeletesTheDraftAndItsOriginals)
{
    addPages(2);
    ASSERT_TRUE(run(session_->flushDraft()));
    session_->clearDocument();
    ASSERT_TRUE(waitUntil([this] { return !QDir(support_ + QStringLiteral("/drafts/current")).exists(); }));
    // A timer left running could write the draft again after its deletion.
    EXPECT_FALSE(DocumentProviderTestAccess::saveTimerActive(*session_));
}

TEST_F(Drafts, AfterASavedPdfTheNextChangeWritesAFreshDraft)
{
    addPages(2);
    ASSERT_TRUE(run(session_->flushDraft()));
    DocumentProviderTestAccess::onPdfSaved(*session_);
    ASSERT_TRUE(waitUntil([this] { return !draftStored(); }));
    // The draft goes but both originals stay, since the document is still open and the rotation
    // below works on its pages.
    EXPECT_EQ(QDir(originalsFolder()).entryList(QDir::Files).size(), 2);
    run(session_->updateEditsWith(0, rotated));
    ASSERT_TRUE(waitUntil([this] { return draftStored(); }));
}

TEST_F(Drafts, EmptiedDocumentDropsTheDraftButNotAnOriginalBeingImported)
{
    addPages(1);
    ASSERT_TRUE(run(session_->flushDraft()));
    DocumentProviderTestAccess::removePage(*session_, 0);
    // This pending autosave, run on a document without pages, is what removes the stored draft.
    ASSERT_TRUE(DocumentProviderTestAccess::saveTimerActive(*session_));

    // The new page's first render is held past the autosave of the emptied document.
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    auto import = session_->addPages({QStringLiteral("late.jpg")}, PageSource::gallery);
    // From here the import has begun but its page is not finished, so the autosave meets an empty
    // document while a new original is in use. Deleting the draft must spare that original.
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    ASSERT_TRUE(waitUntil([this] { return !draftStored(); }));
    QTest::qWait(50);
    // Cleared before the release, so that the render for the rotation below is not held as well.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    EXPECT_EQ(run(std::move(import)), QList<int>({0}));
    const QString original = session_->pages()[0].imagePath();
    EXPECT_TRUE(QFile::exists(original)) << original.toStdString();
    // The edit has to succeed on the late page too, not just find its original on disk.
    EXPECT_TRUE(run(session_->updateEditsWith(0, rotated)));
    EXPECT_FALSE(session_->uiError());
}

TEST_F(Drafts, FlushTellsItsCallerWhenTheDraftWasNotWritten)
{
    session_->setFormData(form());
    addPages(2);
    diskFull_ = true;
    // The returned false is the one sign of the failure: the pages stay and no error is set, which
    // leaves the reaction to the caller.
    EXPECT_FALSE(run(session_->flushDraft()));
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_FALSE(session_->uiError());
    diskFull_ = false;
    // A failed flush must not count as saved, or this second one would have nothing to write.
    EXPECT_TRUE(run(session_->flushDraft()));
    EXPECT_TRUE(draftStored());
}

} // namespace
} // namespace paginor::test
