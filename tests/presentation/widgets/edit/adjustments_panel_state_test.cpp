/*
 * Checks how the adjustments panel turns presses, moves, keys and double clicks on its two sliders
 * into asynchronous commits, and what the sliders show once these are answered. The fixture
 * records the committed values and leaves the answers to the test, so an answer can come late,
 * fail, or arrive after the slider has moved on. A slider shows its own value at once, and a
 * failed commit returns it to the page's value unless newer input came in between. A release that
 * ends a drag commits immediately, while a plain click is held for the double-click interval.
 */
#include "presentation/widgets/edit/adjustments_panel_state.h"

#include "pending_answers.h"

#include <QJSEngine>

#include <gtest/gtest.h>

namespace paginor {
namespace {

using Slider = AdjustmentsPanelState::Slider;
using Answers = test::PendingAnswers<bool>;

class AdjustmentsPanelStateTest : public testing::Test
{
protected:
    AdjustmentsPanelStateTest()
    {
        // A short interval keeps the waits brief. Tests that check for the absence of a late
        // commit wait 80 ms, twice this long.
        panel.setDoubleClickInterval(40);
        panel.setCommitBrightness([this](int v) {
            brightnessCommits.push_back(v);
            // The task handed back stays open until the test calls answer with its index, counted
            // in the order of the commits.
            return brightness.next();
        });
        panel.setCommitContrast([this](int v) {
            contrastCommits.push_back(v);
            return contrast.next();
        });
        panel.setReset([this] { return resets.next(); });
    }

    void drag(Slider slider, std::initializer_list<double> values)
    {
        panel.press(slider);
        for (const double value : values)
            panel.move(slider, value);
        // true marks the gesture as a drag, so the commit goes out on release and does not wait
        // for a possible second click.
        panel.release(slider, true);
    }

    AdjustmentsPanelState panel;
    Answers brightness;
    Answers contrast;
    Answers resets;
    std::vector<int> brightnessCommits;
    std::vector<int> contrastCommits;
};

TEST_F(AdjustmentsPanelStateTest, ADragCommitsOnlyTheRoundedValueOnRelease)
{
    panel.press(Slider::Brightness);
    panel.move(Slider::Brightness, 4.2);
    panel.move(Slider::Brightness, 11.6);
    EXPECT_TRUE(brightnessCommits.empty());
    EXPECT_EQ(panel.brightnessText(), QStringLiteral("+12"));
    panel.release(Slider::Brightness, true);

    EXPECT_EQ(brightnessCommits, std::vector<int>{12});
    brightness.answer(0, true);
    // Only the commit and the text are rounded. After success the handle stays at 11.6 and does
    // not jump to 12.
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 11.6);
}

TEST(AdjustmentsPanelStateText, ShowsTheRoundedValueSignedWhenPositive)
{
    // The sign follows the rounded value, so 0.4 and -0.4 both read "0" with no sign. Halves round
    // away from zero: -6.5 gives "-7".
    const std::vector<std::pair<double, QString>> cases = {{12, "+12"}, {0.6, "+1"}, {0.4, "0"},   {-0.4, "0"},
                                                           {0, "0"},    {-7, "-7"},  {-6.5, "-7"}, {50, "+50"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(AdjustmentsPanelState::valueText(value), text) << value;
}

// The keys a slider takes, from a value that may lie between steps (a drag leaves one there).
TEST(AdjustmentsPanelStateKeys, StepByArrowsAndPagesAndGoToTheEndsWithinTheRange)
{
    struct Case
    {
        Qt::Key key;
        double from;
        std::optional<int> to;
    };
    // The value is rounded before the step is added: Up from 4.6 goes to 5 and then 6. Results are
    // held within -50 to 50, so Page Up from 45 gives 50. Down at -50 still has a target, which
    // keeps it apart from a key the slider does not take.
    const std::vector<Case> cases = {
        {Qt::Key_Right, 0, 1},
        {Qt::Key_Up, 4.6, 6},
        {Qt::Key_Left, 0, -1},
        {Qt::Key_Down, -50, -50},
        {Qt::Key_PageUp, 3, 13},
        {Qt::Key_PageUp, 45, 50},
        {Qt::Key_PageDown, 0, -10},
        {Qt::Key_PageDown, -44, -50},
        {Qt::Key_Home, 12, -50},
        {Qt::Key_End, -3, 50},
        {Qt::Key_Space, 5, std::nullopt},
        {Qt::Key_Tab, 5, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AdjustmentsPanelState::keyTarget(c.key, c.from), c.to) << c.key << " from " << c.from;
        EXPECT_EQ(AdjustmentsPanelState().keyedValue(c.key, c.from).isValid(), c.to.has_value()) << c.key;
    }
}

TEST_F(AdjustmentsPanelStateTest, ADoubleClickCommitsOnlyZero)
{
    // The two clicks land on -31, a value that must never be committed: the second click has to
    // cancel the commit held for the first.
    panel.setContrast(-20);
    panel.press(Slider::Contrast);
    panel.move(Slider::Contrast, -31); // the press moves the handle to the pointer
    panel.release(Slider::Contrast, false);
    panel.press(Slider::Contrast);
    panel.move(Slider::Contrast, -31);
    panel.release(Slider::Contrast, false);
    Answers::settle();
    // Waiting past the interval would let a commit left over from the first click show up in the
    // list.
    QTest::qWait(80);

    EXPECT_EQ(contrastCommits, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(panel.sliderContrast(), 0);
    EXPECT_EQ(panel.contrastText(), QStringLiteral("0"));
}

TEST_F(AdjustmentsPanelStateTest, ADoubleClickWhoseCommitFailsAtOnceShowsThePageValue)
{
    // A commit can answer before the second click is released.
    panel.setCommitContrast([](int) -> QCoro::Task<bool> { co_return false; });
    panel.setContrast(-20);
    for (int click = 0; click < 2; ++click) {
        panel.press(Slider::Contrast);
        panel.move(Slider::Contrast, -31);
        panel.release(Slider::Contrast, false);
    }
    EXPECT_DOUBLE_EQ(panel.sliderContrast(), -20);
    EXPECT_EQ(panel.contrastText(), QStringLiteral("-20"));
}

TEST_F(AdjustmentsPanelStateTest, ASingleClickCommitsAfterTheDoubleClickInterval)
{
    panel.press(Slider::Brightness);
    panel.move(Slider::Brightness, 25);
    panel.release(Slider::Brightness, false);
    EXPECT_TRUE(brightnessCommits.empty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !brightnessCommits.empty(); }, 1000));
    EXPECT_EQ(brightnessCommits, std::vector<int>{25});

    // A click on the other slider commits the pending one at once.
    panel.press(Slider::Brightness);
    panel.move(Slider::Brightness, 30);
    panel.release(Slider::Brightness, false);
    // The press on the other slider rules out a double click on the first, so 30 goes out with no
    // wait, even though the commit of 25 has not been answered yet.
    panel.press(Slider::Contrast);
    EXPECT_EQ(brightnessCommits, (std::vector<int>{25, 30}));
}

TEST_F(AdjustmentsPanelStateTest, AFailedCommitSnapsBackUnlessTheSliderMovedOn)
{
    panel.setBrightness(5);
    drag(Slider::Brightness, {30});
    brightness.answer(0, false);
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 5);

    drag(Slider::Brightness, {30});
    // The new press and move come before the second commit fails. Snapping back to 5 now would
    // pull the handle away from the user, so 35 stays.
    panel.press(Slider::Brightness);
    panel.move(Slider::Brightness, 35);
    brightness.answer(1, false);
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 35);
}

TEST_F(AdjustmentsPanelStateTest, AThrownCommitCountsAsNotApplied)
{
    // The lambda contains no co_return, so it is an ordinary function and throws during the call
    // itself, before any task exists. The panel must treat this like an answer of false.
    panel.setCommitBrightness([](int) -> QCoro::Task<bool> { throw std::runtime_error("gone"); });
    panel.setBrightness(-3);
    drag(Slider::Brightness, {10});
    Answers::settle();
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), -3);
}

TEST_F(AdjustmentsPanelStateTest, ResetIsOfferedOnlyForValuesOtherThanZero)
{
    EXPECT_FALSE(panel.canReset());
    // 0.3 is shown as "0" but still counts as a change, because the test is on the unrounded
    // value.
    panel.move(Slider::Contrast, 0.3);
    EXPECT_TRUE(panel.canReset());
    panel.move(Slider::Contrast, 0);
    EXPECT_FALSE(panel.canReset());
    panel.setBrightness(4);
    EXPECT_TRUE(panel.canReset());
    panel.setEnabled(false);
    EXPECT_FALSE(panel.canReset());
}

TEST_F(AdjustmentsPanelStateTest, AFailedResetRestoresThePageValuesUnlessMovedSince)
{
    panel.setBrightness(10);
    panel.setContrast(-4);
    panel.reset();
    // Both sliders go to zero before the answer arrives; a failure has to bring the page values
    // back.
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 0);
    EXPECT_DOUBLE_EQ(panel.sliderContrast(), 0);
    resets.answer(0, false);
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 10);
    EXPECT_DOUBLE_EQ(panel.sliderContrast(), -4);

    panel.reset();
    panel.move(Slider::Contrast, 8);
    resets.answer(1, false);
    // Moving one slider is enough to give up the whole restore: brightness stays at 0 although
    // only contrast was touched.
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 0);
    EXPECT_DOUBLE_EQ(panel.sliderContrast(), 8);
}

TEST_F(AdjustmentsPanelStateTest, FollowsTheInputOnlyWhenItChanges)
{
    panel.setBrightness(5);
    panel.press(Slider::Brightness);
    panel.move(Slider::Brightness, 18);
    // Setting the value it already has is no change, so it does not disturb the drag at 18. A
    // different page value wins even in the middle of a press.
    panel.setBrightness(5);
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 18);
    panel.setBrightness(-9);
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), -9);
}

TEST_F(AdjustmentsPanelStateTest, DisabledPanelIgnoresInput)
{
    panel.setEnabled(false);
    // The drag, the double tap and the reset would each start a commit or a reset on an enabled
    // panel.
    drag(Slider::Brightness, {20});
    panel.doubleTap(Slider::Contrast);
    panel.reset();
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 0);
    EXPECT_TRUE(brightnessCommits.empty());
    EXPECT_TRUE(contrastCommits.empty());
    EXPECT_EQ(resets.count(), 0);
}

TEST(AdjustmentsPanelStateScript, AwaitsAPromiseFromScript)
{
    QJSEngine engine;
    auto *panel = new AdjustmentsPanelState;
    // The panel has no parent, so wrapping it hands its ownership to the engine; deleting it here
    // as well would free it twice.
    engine.newQObject(panel);
    engine.globalObject().setProperty(QStringLiteral("calls"), engine.newArray());
    panel->setCommitBrightnessScript(engine.evaluate(
        QStringLiteral("(function(v) { calls.push(v); return new Promise(function(resolve) { resolve(false) }) })")));
    panel->setBrightness(2);

    panel->press(AdjustmentsPanelState::Slider::Brightness);
    panel->move(AdjustmentsPanelState::Slider::Brightness, 14);
    panel->release(AdjustmentsPanelState::Slider::Brightness, true);
    // Promise reactions run later than the commit call, so the return to 2 has to be awaited. The
    // array records that the script received 14 before it answered false.
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->sliderBrightness() == 2; }, 1000));
    EXPECT_EQ(engine.globalObject().property(QStringLiteral("calls")).property(0).toInt(), 14);
}

// The screen names the slider by its number, and any number may come.
TEST_F(AdjustmentsPanelStateTest, ANumberThatNamesNoSliderCommitsNothing)
{
    panel.setBrightness(10);
    panel.setContrast(-20);
    // Calling by name goes through the meta-object, as a screen would. The asserts matter because
    // a missing method or signature would return false and leave the checks below with nothing to
    // prove.
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "set", Q_ARG(int, 7), Q_ARG(double, 30)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "doubleTap", Q_ARG(int, -1)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "press", Q_ARG(int, 2)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "move", Q_ARG(int, 2), Q_ARG(double, 40)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "release", Q_ARG(int, 2), Q_ARG(bool, true)));
    Answers::settle();
    QTest::qWait(80);
    EXPECT_TRUE(brightnessCommits.empty());
    EXPECT_TRUE(contrastCommits.empty());
    EXPECT_DOUBLE_EQ(panel.sliderBrightness(), 10);
    EXPECT_DOUBLE_EQ(panel.sliderContrast(), -20);

    // A valid number through the same route does commit, which shows that the earlier calls were
    // ignored for their numbers and not because the route is dead.
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "doubleTap", Q_ARG(int, int(Slider::Contrast))));
    Answers::settle();
    EXPECT_EQ(contrastCommits, std::vector<int>{0});
}

} // namespace
} // namespace paginor
