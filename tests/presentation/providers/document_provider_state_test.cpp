/*
 * Covers the session's general behaviour: reading pages, reporting errors, notifying listeners,
 * and ordering edits whose renders overlap. Hooks in the fake pipeline hold or fail chosen
 * renders, so a test can stop an edit halfway, act on the session, then release it and look at the
 * outcome. Edits to one page run one after another, while those to different pages do not wait for
 * each other. Notification counts are taken from spies created or cleared after the setup, so they
 * cover only the calls under test.
 */
#include "presentation/providers/session_fixture.h"

#include <QRegularExpression>

namespace paginor::test {
namespace {

using SessionState = SessionTest;

// Fits both the hold and the fail hook, and matches each render whatever its page or edits.
const auto always = [](const QString &, const PageEdits &) { return true; };

// Given to updateEditsWith as a function of the page's edits, whereas updateEdits takes edits
// already worked out.
PageEdits rotated(const PageEdits &edits)
{
    return edits.rotate(90);
}

TEST_F(SessionState, PagesReadIsASnapshot)
{
    addPages(2);
    // Kept across the edit and the added page below: a list already handed out must show neither.
    const QList<DocumentPage> first = session_->pages();
    const QList<DocumentPage> second = session_->pages();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].id(), second[0].id());
    run(session_->updateEditsWith(0, rotated));
    addPages(1);
    EXPECT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].edits().rotation(), 0);
    EXPECT_EQ(session_->pages()[0].edits().rotation(), 90);
}

TEST_F(SessionState, ErrorsComeFromTheSessionFirstAndClearWithOneNotification)
{
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    // Clearing notifies even when there is no error to clear.
    session_->clearUiError();
    EXPECT_EQ(notified.count(), 1);

    // A generator error shows while the session has none.
    addPages(1);
    // Calling the generator directly leaves the error with it alone, so the session can be seen
    // passing it on.
    run(generator_->generatePdf(false, form(QStringLiteral("Piedade"), LocationType::piedade), false,
                                session_->pages()));
    ASSERT_TRUE(generator_->uiError());
    EXPECT_EQ(session_->uiError(), generator_->uiError());

    // Both now hold an error and the session's own must win. Clearing then removes both with a
    // single notification, or the generator's would reappear.
    pipeline_.failRender = always;
    run(session_->updateEditsWith(0, rotated));
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message,
              QStringLiteral("Não foi possível aplicar a edição: arquivo de imagem inválido."));

    notified.clear();
    session_->clearUiError();
    EXPECT_EQ(notified.count(), 1);
    EXPECT_FALSE(session_->uiError());
    EXPECT_FALSE(generator_->uiError());
}

TEST_F(SessionState, FormDataAlwaysNotifiesAndChangesOnlyByItsJson)
{
    DocumentProviderTestAccess::setPristine(*session_);
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    session_->setFormData(form());
    EXPECT_FALSE(session_->isPristine());
    EXPECT_EQ(notified.count(), 1);

    // The first setFormData may have left an autosave waiting, which would spoil the timer check
    // below.
    run(session_->flushDraft());
    DocumentProviderTestAccess::setPristine(*session_);
    // A new object with the same content: listeners are told, but the document does not count as
    // changed.
    session_->setFormData(form());
    EXPECT_TRUE(session_->isPristine());
    EXPECT_EQ(notified.count(), 2);
    // A pristine document arms no autosave.
    EXPECT_FALSE(DocumentProviderTestAccess::saveTimerActive(*session_));

    session_->setFormData(form(QStringLiteral("Secretaria")));
    EXPECT_FALSE(session_->isPristine());
    EXPECT_TRUE(DocumentProviderTestAccess::saveTimerActive(*session_));
}

TEST_F(SessionState, QuietOperationsNeverNotify)
{
    addPages(1);
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    run(session_->loadPreferences());
    session_->beginEditSession();
    session_->endEditSession();
    // The second end has no matching begin and must be just as quiet.
    session_->endEditSession();
    run(session_->flushDraft());
    run(session_->waitPendingRenders());
    run(session_->filterPreviewsFor(0));
    run(session_->comparisonOriginal(0));
    run(session_->cropSourcePreview(0, 90));
    session_->cropQueueFor({0});
    run(session_->compressPages({0}, 29));
    run(session_->compressPages({0}, 101));
    // The document has one page, so index 5 is out of range; the edit returns false without an
    // error or a notification.
    EXPECT_EQ(run(session_->updateEditsWith(5, rotated)), false);
    EXPECT_EQ(notified.count(), 0);
}

TEST_F(SessionState, ResetDropsTheResultOfAnEditBegunBefore)
{
    addPages(1);
    // Held and also set to fail, so on release the render comes back with an error. After the
    // reset, not even that may reach the session.
    pipeline_.holdRender = always;
    pipeline_.failRender = always;
    auto edit = session_->updateEditsWith(0, rotated);
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    EXPECT_TRUE(session_->isProcessing());
    session_->clearDocument();
    pipeline_.releaseRenders();
    EXPECT_FALSE(run(std::move(edit)));
    EXPECT_EQ(session_->pageCount(), 0);
    EXPECT_FALSE(session_->uiError());
    EXPECT_FALSE(session_->isProcessing());
    EXPECT_FALSE(session_->hasFormData());
}

TEST_F(SessionState, EditsOfOnePageRunInOrderAndAFailureDoesNotStopTheChain)
{
    addPages(2);
    const QString first = session_->pages()[0].id();
    // Only the rotation is held and fails. The filter edit below is built from edits still at
    // rotation 0, so its render matches neither hook, and nothing but the page's chain keeps it
    // waiting.
    pipeline_.holdRender = [](const QString &, const PageEdits &edits) { return edits.rotation() == 90; };
    pipeline_.failRender = [](const QString &, const PageEdits &edits) { return edits.rotation() == 90; };
    auto failing = session_->updateEditsWith(0, rotated);
    auto filter = session_->updateEdits(0, session_->pages()[0].edits().copyWith({.filter = ImageFilter::lighten}));
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    const int rendersBefore = pipeline_.renderCalls;
    // Another page's edit is not held up by the first page's chain.
    EXPECT_TRUE(run(session_->updateEdits(1, session_->pages()[1].edits().copyWith({.brightness = 10}))));
    // Exactly one more render, that of the second page: the filter edit has not overtaken the held
    // rotation.
    EXPECT_EQ(pipeline_.renderCalls, rendersBefore + 1);

    pipeline_.releaseRenders();
    EXPECT_FALSE(run(std::move(failing)));
    EXPECT_TRUE(run(std::move(filter)));
    const DocumentPage page = session_->pages()[0];
    EXPECT_EQ(page.id(), first);
    // The failed rotation left no trace, and the filter was applied on top of the unrotated page.
    EXPECT_EQ(page.edits().rotation(), 0);
    EXPECT_EQ(page.edits().filter(), ImageFilter::lighten);
}

TEST_F(SessionState, WaitPendingRendersFollowsRunsStartedMeanwhile)
{
    addPages(3);
    // With nothing pending, the wait has to end by itself.
    run(session_->waitPendingRenders());

    pipeline_.holdRender = always;
    pipeline_.failRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
    bool waited = false;
    // The lambda captures nothing and takes pointers as parameters, because a coroutine keeps its
    // parameters in its frame, whereas captures stay in the lambda object.
    auto waiter = [](DocumentProvider *session, bool *done) -> QCoro::Task<void> {
        co_await session->waitPendingRenders();
        *done = true;
    };
    auto run1 = session_->applyFilterToAll(ImageFilter::grayscale, 0);
    auto waiting = waiter(session_.get(), &waited);
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    // All three pages are listed as rendering from the start of the run, not just the one being
    // held.
    EXPECT_EQ(session_->renderingPageIds().size(), 3);
    EXPECT_FALSE(session_->canUndo());
    // Started while the waiter is already waiting on the first run; the wait may end only after
    // this one too.
    auto run2 = session_->applyFilterToAll(ImageFilter::lighten, 0);
    // The hold stays on, so each newly held render has to be released in turn. If two seconds pass
    // with nothing new, the loop stops and the check below fails instead of the test hanging.
    while (!waited) {
        pipeline_.releaseRenders();
        QCoreApplication::processEvents();
        if (!waitUntil([&] { return waited || pipeline_.heldRenders() > 0; }, 2000))
            break;
    }
    EXPECT_TRUE(waited);
    EXPECT_TRUE(session_->renderingPageIds().isEmpty());
    // Two of three pages, as p0 fails in both runs.
    EXPECT_EQ(run(std::move(run1)), 2);
    EXPECT_EQ(run(std::move(run2)), 2);
    run(std::move(waiting));
}

TEST_F(SessionState, PageIdsAreTimeAndCounter)
{
    // Sixteen digits are the present time in microseconds: 13 digits of milliseconds and three
    // more.
    static const QRegularExpression shape(QStringLiteral("^(\\d{16})_(\\d+)$"));
    const QString a = DocumentProviderTestAccess::newId();
    const QString b = DocumentProviderTestAccess::newId();
    const auto ma = shape.match(a);
    const auto mb = shape.match(b);
    ASSERT_TRUE(ma.hasMatch()) << a.toStdString();
    ASSERT_TRUE(mb.hasMatch()) << b.toStdString();
    // The counter tells apart ids made within the same microsecond.
    EXPECT_EQ(mb.captured(2).toULongLong(), ma.captured(2).toULongLong() + 1);
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
    // Ten seconds of tolerance, in microseconds.
    EXPECT_LE(std::abs(ma.captured(1).toLongLong() - now), 10'000'000);
}

TEST_F(SessionState, AllPagesUseSameFilterCountsDistinctFilters)
{
    // An empty document counts as uniform, having no two filters that differ.
    EXPECT_TRUE(session_->allPagesUseSameFilter());
    addPages(2);
    EXPECT_TRUE(session_->allPagesUseSameFilter());
    // Only the second page changes, so two different filters are now in use.
    run(session_->applyFilter(1, ImageFilter::blackWhite));
    EXPECT_FALSE(session_->allPagesUseSameFilter());
}

} // namespace
} // namespace paginor::test
