/*
 * Presses and releases a CompareHoldViewState and checks what it offers to draw at each moment:
 * picture, cover, caption, spinner or hint badge. A press with no stored image asks the loader,
 * whose answers the test holds back, gives late or fails. Bytes alone are not enough to draw:
 * decoding is reported through setPictureReady, and cover and caption need the bytes, that report
 * and a hold in progress. The compare key decides how long a picture lives; a new key drops the
 * picture, its decoded flag and any load still running.
 */
#include "presentation/widgets/edit/compare_hold_view_state.h"

#include "domain/entities/document_page.h"
#include "pending_answers.h"
#include "presentation/providers/page_image_provider.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

using Answers = test::PendingAnswers<std::optional<QByteArray>>;

class CompareHoldViewStateTest : public testing::Test
{
protected:
    CompareHoldViewStateTest()
    {
        // With no provider the tests need no image store and read the bytes straight from image().
        // The one test about the provider sets its own.
        view.setImageProvider(nullptr);
        view.setPageId(QStringLiteral("p1"));
        view.setCompareKey(keyOf(PageEdits()));
        view.setShowHint(true);
        view.setLoader([this] { return answers.next(); });
    }

    // Only the edits vary between the pages built here, so two keys differ only if the edits
    // differ in something the key covers.
    static QVariant keyOf(const PageEdits &edits)
    {
        return CompareHoldViewState::compareKeyFor(DocumentPage(QStringLiteral("p1"), QStringLiteral("/photos/p1.jpg"),
                                                                10, 10, PageSource::camera, 1, 1, {.edits = edits}));
    }

    // Declared before view and so destroyed after it: calls still waiting get their empty answer
    // only once the view is gone.
    Answers answers;
    CompareHoldViewState view;
};

TEST_F(CompareHoldViewStateTest, FirstPressLoadsOverTheEditedPageThenShowsThePictureAtOnceNextTime)
{
    QSignalSpy held(&view, &CompareHoldViewState::held);
    EXPECT_TRUE(view.showHintBadge());
    view.start();
    EXPECT_EQ(held.count(), 1);
    EXPECT_FALSE(view.showHintBadge());
    // While it loads: the edited page and a spinner; no black frame, and no caption over the
    // edited page.
    EXPECT_TRUE(view.showSpinner());
    EXPECT_FALSE(view.showCaption());
    EXPECT_FALSE(view.showPicture());
    EXPECT_FALSE(view.showCover());

    // Loaded, still decoding: laid out to decode, still not drawn.
    answers.answer(0, QByteArray("jpeg"));
    EXPECT_TRUE(view.showPicture());
    EXPECT_FALSE(view.showCover());
    EXPECT_FALSE(view.showCaption());
    EXPECT_TRUE(view.showSpinner());

    // No picture is really decoded here, so the test reports the end of decoding itself.
    view.setPictureReady(true);
    EXPECT_TRUE(view.showCover());
    EXPECT_TRUE(view.showCaption());
    EXPECT_FALSE(view.showSpinner());

    view.end();
    EXPECT_FALSE(view.showPicture());
    EXPECT_FALSE(view.showCaption());
    EXPECT_FALSE(view.showCover());
    // The second press finds both the bytes and the decoded flag kept from the first hold, so
    // there is no spinner and the loader stays at one call, while held is emitted again.
    view.start();
    EXPECT_TRUE(view.showPicture());
    EXPECT_TRUE(view.showCover());
    EXPECT_TRUE(view.showCaption());
    EXPECT_FALSE(view.showSpinner());
    EXPECT_EQ(answers.count(), 1);
    EXPECT_EQ(held.count(), 2);
}

// The caption is spoken as it comes to show, on every hold, never over the edited page.
TEST_F(CompareHoldViewStateTest, EachHoldSaysOriginalOnceThePictureShows)
{
    Announcer announcer;
    view.setAnnouncer(&announcer);
    QSignalSpy spoken(&announcer, &Announcer::announced);
    view.start();
    answers.answer(0, QByteArray("jpeg"));
    EXPECT_EQ(spoken.count(), 0) << "still decoding";
    view.setPictureReady(true);
    ASSERT_EQ(spoken.count(), 1);
    EXPECT_EQ(spoken[0][0].toString(), QStringLiteral("Original"));
    // Neither a repeated ready report within the same hold nor the release may speak the caption
    // again.
    view.setPictureReady(true);
    view.end();
    EXPECT_EQ(spoken.count(), 1);
    // The picture is already decoded, so the caption shows, and is spoken, within start() itself.
    view.start();
    EXPECT_EQ(spoken.count(), 2);
}

TEST_F(CompareHoldViewStateTest, ANewPictureIsNotDrawnBeforeItIsDecoded)
{
    view.start();
    answers.answer(0, QByteArray("first"));
    view.setPictureReady(true);
    EXPECT_TRUE(view.showCover());
    view.end();

    // A quarter turn gives a new key, which must also clear the decoded flag. If the flag stayed
    // set, the "rotated" bytes would be covered and captioned as soon as they arrived, before they
    // could be drawn.
    view.setCompareKey(keyOf(PageEdits().rotate(90)));
    EXPECT_FALSE(view.pictureReady());
    view.start();
    answers.answer(1, QByteArray("rotated"));
    EXPECT_FALSE(view.showCover());
    EXPECT_TRUE(view.showSpinner());
    view.setPictureReady(true);
    EXPECT_TRUE(view.showCover());
}

TEST_F(CompareHoldViewStateTest, AReleaseBeforeTheAnswerKeepsTheLoadForTheNextPress)
{
    view.start();
    // The release does not cancel the load, and the second press joins it instead of asking again,
    // so the count stays at 1.
    view.end();
    view.start();
    view.end();
    EXPECT_EQ(answers.count(), 1);
    // An answer that comes with no hold in progress is kept for later but not shown.
    answers.answer(0, QByteArray("jpeg"));
    EXPECT_FALSE(view.showPicture());
    // Decoded while nothing is held.
    view.setPictureReady(true);
    EXPECT_FALSE(view.showCover());
    view.start();
    EXPECT_TRUE(view.showPicture());
    EXPECT_TRUE(view.showCover());
    EXPECT_EQ(answers.count(), 1);
}

TEST_F(CompareHoldViewStateTest, AChangedKeyDropsThePictureAndTheStaleAnswer)
{
    view.start();
    answers.answer(0, QByteArray("first"));
    view.end();

    // Filter, brightness and contrast are not part of the key.
    view.setCompareKey(keyOf(PageEdits().copyWith({.filter = ImageFilter::grayscale, .brightness = 9})));
    EXPECT_TRUE(view.hasImage());
    // Read after the filter change, so that the step of one checked below belongs to the rotation
    // alone.
    const int generation = view.generation();

    view.start();
    EXPECT_TRUE(view.showPicture());
    view.end();
    view.setCompareKey(keyOf(PageEdits().rotate(90)));
    EXPECT_EQ(view.generation(), generation + 1);
    EXPECT_FALSE(view.hasImage());

    view.start();
    EXPECT_TRUE(view.loading());
    // The key changes while call 1 is loading for the 90 degree key. Loading ends at once, and the
    // answer to that call is ignored when it comes, even though the hold is still on.
    view.setCompareKey(keyOf(PageEdits().rotate(180)));
    EXPECT_FALSE(view.loading());
    answers.answer(1, QByteArray("stale"));
    EXPECT_FALSE(view.hasImage());
    EXPECT_FALSE(view.showCaption());

    view.end();
    // A key change during a hold does not start a load by itself. The next press does, as call 2
    // after "first" (0) and "stale" (1).
    view.start();
    EXPECT_EQ(answers.count(), 3);
    answers.answer(2, QByteArray("rotated"));
    EXPECT_EQ(view.image(), QByteArray("rotated"));
}

TEST_F(CompareHoldViewStateTest, NoPictureShowsOnlyThePageAndTheNextPressTriesAgain)
{
    view.start();
    answers.answer(0, std::nullopt);
    EXPECT_FALSE(view.showPicture());
    EXPECT_FALSE(view.showSpinner());
    EXPECT_FALSE(view.showCaption());
    EXPECT_FALSE(view.showCover());
    view.end();

    // Neither an empty answer nor a failed load is remembered as a result, so each new press asks
    // again: calls 0, 1 and 2.
    view.start();
    EXPECT_EQ(answers.count(), 2);
    answers.fail(1);
    EXPECT_FALSE(view.showCaption());
    view.end();
    view.start();
    EXPECT_EQ(answers.count(), 3);
}

TEST_F(CompareHoldViewStateTest, AnAnswerAfterCloseChangesNothing)
{
    view.start();
    // Attached after the press, so its own notifications are not counted. Zero then covers both
    // close() and the late answer.
    QSignalSpy changed(&view, &CompareHoldViewState::changed);
    view.close();
    answers.answer(0, QByteArray("late"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(view.hasImage());
}

TEST_F(CompareHoldViewStateTest, ThePictureGoesToTheProviderUntilTheKeyChangesOrTheViewCloses)
{
    PageImageProvider images;
    view.setImageProvider(&images);
    const QString kind = CompareHoldViewState::kImageKind;
    view.start();
    answers.answer(0, QByteArray("first"));
    EXPECT_EQ(view.imageSource(), images.source(QStringLiteral("p1"), kind));
    EXPECT_FALSE(view.imageSource().isEmpty());

    // The key changes with the hold still on. The provider must lose the old picture at once,
    // which shows as revision 0 for this page id and kind, and the view must stop offering its
    // address.
    view.setCompareKey(keyOf(PageEdits().rotate(90)));
    EXPECT_EQ(images.revision(QStringLiteral("p1"), kind), 0);
    EXPECT_TRUE(view.imageSource().isEmpty());

    view.end();
    view.start();
    answers.answer(1, QByteArray("second"));
    EXPECT_GT(images.revision(QStringLiteral("p1"), kind), 0);
    view.close();
    EXPECT_EQ(images.revision(QStringLiteral("p1"), kind), 0);
}

} // namespace
} // namespace paginor
