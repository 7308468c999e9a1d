/*
 * Checks the state behind the screen that splits a photographed book spread in two. The state asks
 * a finder for the gutter, keeps the line as a fraction of the width between limits, lets the user
 * drag or step it, and then asks a callback to split there. Both questions are coroutines, and
 * most tests hold their answers in a queue, so that they can arrive late, be refused or come after
 * the screen has closed. Further tests cover the picture's address, the state's lifetime and the
 * page's place in the view.
 */
#include "presentation/pages/edit/book_split_view_state.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTimer>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <stdexcept>

namespace paginor {
namespace {

// A page of 2000 by 1400. Edits and path can be varied because the state compares these two to
// decide whether to look for the gutter again.
DocumentPage spread(PageEdits edits = PageEdits(), QString path = QStringLiteral("/pages/a.jpg"))
{
    return DocumentPage(QStringLiteral("1_1"), path, 2000, 1400, PageSource::camera, 1000, 1000, {.edits = edits});
}

// Wraps a future in the task type the callbacks must return. The future is taken by value, so the
// coroutine frame keeps it alive across the wait.
template<typename T>
QCoro::Task<T> awaitFuture(QFuture<T> future)
{
    co_return co_await future;
}

// Throws only after a suspension, so the error surfaces through the awaited task and not during
// the call. The case that throws at once covers the other path.
QCoro::Task<double> failLater()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1);
    co_await timer;
    throw std::runtime_error("no gutter");
}

// Answers handed out by the test, one promise per call.
template<typename T>
struct Answers
{
    // Oldest first: answer() takes from the front, so answers reach the calls in the order they
    // were made.
    std::deque<std::shared_ptr<QPromise<T>>> pending;
    int calls = 0;

    ~Answers()
    {
        // Answered rather than abandoned: the waiting coroutines find their screen gone.
        while (!pending.empty())
            answer(T{});
    }

    // The promise is queued before the task is returned, so a test can answer as soon as the state
    // has asked.
    QCoro::Task<T> next()
    {
        ++calls;
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        pending.push_back(promise);
        return awaitFuture(promise->future());
    }
    // Needs a call that is still waiting, because front() on an empty deque is undefined. Removing
    // the promise here is also what ends the loop in the destructor.
    void answer(T value)
    {
        auto promise = pending.front();
        pending.pop_front();
        promise->addResult(value);
        promise->finish();
    }
};

struct Screen
{
    // The split callback records its arguments at the moment of the call, so tests can check what
    // was asked before giving an answer.
    explicit Screen(DocumentPage page = spread())
        : state(
            page, [this] { return gutters.next(); },
            [this](double fraction, PageEdits expected) {
                fractions.push_back(fraction);
                expectedEdits.push_back(expected);
                return splits.next();
            })
    { }

    // The coroutine waiting on the future resumes through the event loop, so the loop must turn
    // once before the new line can be seen.
    void detect(double value)
    {
        gutters.answer(value);
        QTest::qWait(0);
    }

    Answers<double> gutters;
    Answers<bool> splits;
    std::vector<double> fractions;
    std::vector<PageEdits> expectedEdits;
    // Declared last so that it is destroyed first; the two queues then answer what is still
    // pending to coroutines whose state has gone.
    BookSplitViewState state;
};

TEST(BookSplitViewState, DetectionPlacesTheLineWithinTheRules)
{
    struct Case
    {
        const char *name;
        BookSplitViewState::FindGutter find;
        double expected;
    };
    // 0.9 is cut to the upper limit of 0.8, 0.43 is kept, and an unusable number or either kind of
    // failure falls back to the middle, 0.5.
    const Case cases[] = {
        {"outside the range", [] { return awaitFuture(QtFuture::makeReadyFuture(0.9)); }, 0.8},
        {"not a number", [] { return awaitFuture(QtFuture::makeReadyFuture(std::nan(""))); }, 0.5},
        {"fails later", [] { return failLater(); }, 0.5},
        {"fails at once", []() -> QCoro::Task<double> { throw std::runtime_error("no detector"); }, 0.5},
        {"inside the range", [] { return awaitFuture(QtFuture::makeReadyFuture(0.43)); }, 0.43},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BookSplitViewState state(spread(), c.find, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.hasGutter(); }));
        EXPECT_DOUBLE_EQ(*state.gutter(), c.expected);
        // A failed detection still leaves a line to split at, so the user is not stuck.
        EXPECT_TRUE(state.canSplit());
    }
}

TEST(BookSplitViewState, DragAddsUpUnclampedAndStepsStayInRange)
{
    Screen screen;
    EXPECT_FALSE(screen.state.hasGutter());
    EXPECT_FALSE(screen.state.canSplit());
    screen.detect(0.5);
    ASSERT_TRUE(screen.state.hasGutter());

    screen.state.beginDrag();
    // 400 of 1000 is 0.4, so the drag stands at 0.9 and shows 80%. Moving back 50 gives 0.85,
    // still 80%, and another 100 gives 0.75. Had the sum been clamped at each move, the result
    // would be 65%.
    screen.state.dragBy(400, 1000);
    EXPECT_EQ(screen.state.valueText(), QStringLiteral("80%"));
    screen.state.dragBy(-50, 1000);
    EXPECT_EQ(screen.state.valueText(), QStringLiteral("80%"));
    screen.state.dragBy(-100, 1000);
    EXPECT_EQ(screen.state.valueText(), QStringLiteral("75%"));
    EXPECT_NEAR(*screen.state.gutter(), 0.75, 1e-9);

    // A new drag starts from the line as it stands: 0.75 plus 0.1 is 0.85, cut to 0.8.
    screen.state.beginDrag();
    screen.state.dragBy(100, 1000);
    EXPECT_DOUBLE_EQ(*screen.state.gutter(), 0.8);
    screen.state.increase();
    EXPECT_DOUBLE_EQ(*screen.state.gutter(), 0.8);
    // These two texts tell what a step would give without taking it; at the limit the upper one
    // repeats the present value.
    EXPECT_EQ(screen.state.increasedValueText(), QStringLiteral("80%"));
    EXPECT_EQ(screen.state.decreasedValueText(), QStringLiteral("79%"));
    screen.state.decrease();
    EXPECT_EQ(screen.state.valueText(), QStringLiteral("79%"));
}

TEST(BookSplitViewState, SplitRefusesToLeaveAndReturnsToReadyWhenRefused)
{
    // A turned page, so the edits handed to the split callback can be told apart from the
    // defaults.
    const PageEdits edits = PageEdits().copyWith({.rotation = 90});
    Screen screen(spread(edits));
    screen.detect(0.6);
    QSignalSpy finished(&screen.state, &BookSplitViewState::finished);

    screen.state.split();
    EXPECT_TRUE(screen.state.splitting());
    EXPECT_FALSE(screen.state.canSplit());
    EXPECT_FALSE(screen.state.cancel());
    // From here to the checks, a second split, a drag and a step are tried while the first split
    // runs, and none may have an effect.
    screen.state.split();
    screen.state.beginDrag();
    screen.state.dragBy(100, 1000);
    screen.state.increase();
    EXPECT_EQ(screen.splits.calls, 1) << "no second split while one runs";
    EXPECT_DOUBLE_EQ(*screen.state.gutter(), 0.6) << "the line is still while splitting";
    ASSERT_EQ(screen.fractions.size(), 1u);
    EXPECT_DOUBLE_EQ(screen.fractions[0], 0.6);
    EXPECT_EQ(screen.expectedEdits[0], edits);

    // A refused split brings the state back to ready without emitting finished, so the screen
    // stays open for another try.
    screen.splits.answer(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.state.splitting(); }));
    EXPECT_TRUE(screen.state.canSplit());
    EXPECT_EQ(finished.count(), 0);

    screen.state.split();
    screen.splits.answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished[0][0].toBool(), true);
    EXPECT_FALSE(screen.state.cancel()) << "closed already";
}

TEST(BookSplitViewState, ThrownSplitReturnsToReady)
{
    BookSplitViewState state(
        spread(), [] { return awaitFuture(QtFuture::makeReadyFuture(0.5)); },
        [](double, PageEdits) -> QCoro::Task<bool> { throw std::runtime_error("split failed"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.hasGutter(); }));
    // The callback throws here instead of answering false; the state must not remain in splitting,
    // or the user could neither retry nor leave.
    state.split();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.splitting(); }));
    EXPECT_TRUE(state.canSplit());

    QSignalSpy finished(&state, &BookSplitViewState::finished);
    // Cancelling when nothing runs closes the screen with false, the same signal a successful
    // split sends with true.
    EXPECT_TRUE(state.cancel());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toBool(), false);
}

TEST(BookSplitViewState, ChangedEditsDetectAgainAndLateAnswersAreDropped)
{
    Screen screen;
    screen.detect(0.5);
    screen.state.increase();

    // Same edits and path: the line stays where the user put it.
    screen.state.setPage(spread().copyWith({.imageBytes = QByteArray("jpeg")}));
    EXPECT_EQ(screen.gutters.calls, 1);
    // One step is 0.01, so the detected 0.5 became 0.51, and the new picture bytes did not undo
    // it.
    EXPECT_DOUBLE_EQ(*screen.state.gutter(), 0.51);

    screen.state.setPage(spread(PageEdits().copyWith({.rotation = 90})));
    // The old line is cleared at once, because it was found on a picture that is no longer shown.
    EXPECT_FALSE(screen.state.hasGutter());
    EXPECT_EQ(screen.gutters.calls, 2);
    screen.state.setPage(spread(PageEdits(), QStringLiteral("/pages/b.jpg")));
    EXPECT_EQ(screen.gutters.calls, 3);

    // The first request took 0.5, so 0.3 answers the second and 0.7 the third. Only the latest
    // request may place the line.
    screen.detect(0.3); // the second detection, overtaken by the third
    EXPECT_FALSE(screen.state.hasGutter());
    screen.detect(0.7);
    EXPECT_DOUBLE_EQ(*screen.state.gutter(), 0.7);

    Screen closing;
    // Dismissed while its detection is still waiting, so the answer that follows must be dropped.
    closing.state.dismiss();
    closing.detect(0.4);
    EXPECT_FALSE(closing.state.hasGutter());
}

TEST(BookSplitViewState, PictureComesFromTheSharedStoreAndSurvivesRebuilds)
{
    PageImageProvider images;
    const DocumentPage rendered = spread().copyWith({.imageBytes = QByteArray("jpeg 1")});
    auto state = std::make_unique<BookSplitViewState>(
        rendered, [] { return awaitFuture(QtFuture::makeReadyFuture(0.5)); }, BookSplitViewState::Split{}, &images);
    const QUrl first = state->imageSource();
    // The address is the one the provider itself gives for this page and kind, so the screen loads
    // the bytes stored there.
    EXPECT_EQ(first.toString(), images.source(QStringLiteral("1_1"), BookSplitViewState::kImageKind));
    EXPECT_TRUE(first.toString().startsWith(QStringLiteral("image://pages/1_1/")));

    state->setPage(rendered);
    EXPECT_EQ(state->imageSource(), first) << "a rebuild with the same bytes keeps the picture";
    state->setPage(rendered.copyWith({.imageBytes = QByteArray("jpeg 2")}));
    EXPECT_NE(state->imageSource(), first);

    state.reset();
    // Destroying the state takes its picture out of the shared store; revision 0 means that none
    // is held.
    EXPECT_EQ(images.revision(QStringLiteral("1_1"), BookSplitViewState::kImageKind), 0);

    BookSplitViewState fromFile(spread(), {}, {}, &images);
    // A page without rendered bytes is shown straight from its file.
    EXPECT_EQ(fromFile.imageSource(), QUrl::fromLocalFile(QStringLiteral("/pages/a.jpg")));
}

// The editor lets go of the state when the screen answers, while the screen still shows it on
// its way out: the state and its picture go only once the screen has gone.
TEST(BookSplitViewState, ReleasedStateLastsUntilItsScreenHasGone)
{
    PageImageProvider images;
    const DocumentPage rendered = spread().copyWith({.imageBytes = QByteArray("jpeg")});
    const auto make = [&] { return new BookSplitViewState(rendered, {}, {}, &images); };
    const auto served = [&] { return images.revision(QStringLiteral("1_1"), BookSplitViewState::kImageKind) != 0; };

    QPointer<BookSplitViewState> answered = make();
    answered->releaseWhenDismissed();
    // Delivers pending deferred deletions now, without an event loop. The state surviving this
    // shows that release alone does not delete it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(served());
    answered->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(served());

    QPointer<BookSplitViewState> gone = make();
    // The opposite order: the screen has gone already, so the release itself must schedule the
    // deletion.
    gone->dismiss();
    gone->releaseWhenDismissed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
}

TEST(BookSplitViewState, ImageRectangleContainsThePage)
{
    Screen screen;
    // The page scales by the smaller ratio and is centred. 1000/2000 gives 1000 by 700 with 150
    // above; in the next view 140/1400 gives 200 by 140 with 100 to the left.
    EXPECT_EQ(screen.state.imageRectIn(QSizeF(1000, 1000)), QRectF(0, 150, 1000, 700));
    EXPECT_EQ(screen.state.imageRectIn(QSizeF(400, 140)), QRectF(100, 0, 200, 140));
    EXPECT_TRUE(screen.state.imageRectIn(QSizeF(0, 100)).isEmpty());
}

} // namespace
} // namespace paginor
