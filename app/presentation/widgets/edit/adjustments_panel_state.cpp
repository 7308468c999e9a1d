/*
 * Keeps the two slider positions apart from the page's stored values and decides when a position
 * becomes a commit. The press, move and release calls feed a small click tracker made of a pending
 * slider, a timer and a double-click flag, which either commits the rounded position or sets the
 * slider to 0. Commits run as coroutines over callbacks that may come from QML; a refusal or an
 * exception puts the slider back to the stored value. The stored values change only through their
 * setters, which also pull the slider along.
 */
#include "presentation/widgets/edit/adjustments_panel_state.h"

#include "core/utils/enumerator_from.h"
#include "presentation/widgets/common/js_async_call.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace paginor {

namespace {

// The parameters are taken by value because a coroutine outlives its caller's arguments once it
// suspends. The answer follows JavaScript truthiness, so a function that returns nothing gives
// undefined and counts as not applied.
QCoro::Task<bool> callScript(QPointer<QObject> context, QJSValue function, QJSValueList arguments)
{
    QJSEngine *engine = context ? qjsEngine(context.data()) : nullptr;
    QJSValue answer = co_await callJsAsync(engine, std::move(function), std::move(arguments));
    co_return answer.toBool();
}

} // namespace

AdjustmentsPanelState::AdjustmentsPanelState(QObject *parent)
    : QObject(parent)
{
    // A lone click is committed one interval after its release, when the timer runs out without a
    // second press.
    doubleClickTimer_.setSingleShot(true);
    doubleClickTimer_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    connect(&doubleClickTimer_, &QTimer::timeout, this, &AdjustmentsPanelState::commitPendingClick);
}

void AdjustmentsPanelState::setBrightness(int value)
{
    if (value == brightness_)
        return;
    brightness_ = value;
    emit inputsChanged();
    // Brings the slider to the stored value even during a drag. After a drag to 24.6 is committed
    // as 25 and the page stores 25, this moves the slider from 24.6 to 25.
    setSliderValue(Slider::Brightness, value);
}

void AdjustmentsPanelState::setContrast(int value)
{
    if (value == contrast_)
        return;
    contrast_ = value;
    emit inputsChanged();
    setSliderValue(Slider::Contrast, value);
}

void AdjustmentsPanelState::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit inputsChanged();
    // canReset depends on enabled_ but is notified through valuesChanged, so bindings on it would
    // go stale without this second signal.
    emit valuesChanged();
}

void AdjustmentsPanelState::setCommitBrightnessScript(const QJSValue &function)
{
    commitBrightnessScript_ = function;
    commitBrightness_ = scriptCommit(function);
    emit callbacksChanged();
}

void AdjustmentsPanelState::setCommitContrastScript(const QJSValue &function)
{
    commitContrastScript_ = function;
    commitContrast_ = scriptCommit(function);
    emit callbacksChanged();
}

void AdjustmentsPanelState::setResetScript(const QJSValue &function)
{
    resetScript_ = function;
    QPointer<QObject> context(this);
    reset_ = [context, function]() { return callScript(context, function, {}); };
    emit callbacksChanged();
}

AdjustmentsPanelState::Commit AdjustmentsPanelState::scriptCommit(const QJSValue &function)
{
    // The callback may be called after the panel is gone, so it holds a QPointer that turns null
    // rather than a bare this.
    QPointer<QObject> context(this);
    return [context, function](int value) { return callScript(context, function, {value}); };
}

void AdjustmentsPanelState::setDoubleClickInterval(int ms)
{
    if (ms == doubleClickTimer_.interval())
        return;
    doubleClickTimer_.setInterval(ms);
    emit callbacksChanged();
}

bool AdjustmentsPanelState::canReset() const
{
    return enabled_ && (sliderBrightness_ != 0 || sliderContrast_ != 0);
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. Commits, key steps and the shown
// text share this rounding, so the text matches the number that is committed.
int AdjustmentsPanelState::rounded(double value)
{
    return int(std::lround(value));
}

std::optional<int> AdjustmentsPanelState::keyTarget(int key, double value)
{
    constexpr int kPage = 10;
    const int from = rounded(value);
    std::optional<int> target;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        target = from + 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        target = from - 1;
        break;
    case Qt::Key_PageUp:
        target = from + kPage;
        break;
    case Qt::Key_PageDown:
        target = from - kPage;
        break;
    case Qt::Key_Home:
        target = kMinimum;
        break;
    case Qt::Key_End:
        target = kMaximum;
        break;
    default:
        return std::nullopt;
    }
    // Steps past an end stop there: Page Up from 47 gives 57, clamped to 50. The step starts from
    // the rounded value, so Right from 12.4 gives 13.
    return std::clamp(*target, kMinimum, kMaximum);
}

QVariant AdjustmentsPanelState::keyedValue(int key, double value) const
{
    const std::optional<int> target = keyTarget(key, value);
    return target ? QVariant(*target) : QVariant();
}

QString AdjustmentsPanelState::valueText(double value)
{
    const int shown = rounded(value);
    // The sign is chosen after rounding, so 0.4 and -0.4 both show "0", while 0.5 shows "+1".
    return shown >= 1 ? QStringLiteral("+%1").arg(shown) : QString::number(shown);
}

void AdjustmentsPanelState::press(int slider)
{
    if (const std::optional<Slider> known = enumeratorFrom<Slider>(slider))
        press(*known);
}

void AdjustmentsPanelState::move(int slider, double value)
{
    if (const std::optional<Slider> known = enumeratorFrom<Slider>(slider))
        move(*known, value);
}

void AdjustmentsPanelState::release(int slider, bool moved)
{
    if (const std::optional<Slider> known = enumeratorFrom<Slider>(slider))
        release(*known, moved);
}

void AdjustmentsPanelState::set(int slider, double value)
{
    if (const std::optional<Slider> known = enumeratorFrom<Slider>(slider))
        set(*known, value);
}

void AdjustmentsPanelState::doubleTap(int slider)
{
    if (const std::optional<Slider> known = enumeratorFrom<Slider>(slider))
        doubleTap(*known);
}

void AdjustmentsPanelState::press(Slider slider)
{
    if (!enabled_)
        return;
    // The second press of a double click resets the slider at once, without waiting for its
    // release. The pending click is dropped first, so its own value is never committed.
    if (pendingClick_ == slider && doubleClickTimer_.isActive()) {
        doubleClickTimer_.stop();
        pendingClick_.reset();
        doubleClickPress_ = true;
        doubleTap(slider);
        return;
    }
    doubleClickPress_ = false;
    // A click on the other slider is not part of this double click.
    commitPendingClick();
}

void AdjustmentsPanelState::move(Slider slider, double value)
{
    // During the second press of a double click, small pointer movements would otherwise pull the
    // slider off the 0 just set.
    if (!enabled_ || doubleClickPress_)
        return;
    setSliderValue(slider, value);
}

void AdjustmentsPanelState::release(Slider slider, bool moved)
{
    if (!enabled_)
        return;
    if (doubleClickPress_) {
        doubleClickPress_ = false;
        // The second click moved the handle again: show the state's value, the 0 committed
        // or, when that commit already failed, the page's value.
        emit valuesChanged();
        return;
    }
    // A click in place is only noted here, since a second press may still turn it into a double
    // click. A click still pending from before is committed first, because pendingClick_ holds a
    // single slider.
    if (!moved) {
        commitPendingClick();
        pendingClick_ = slider;
        doubleClickTimer_.start();
        return;
    }
    commit(slider, rounded(sliderValue(slider)));
}

void AdjustmentsPanelState::set(Slider slider, double value)
{
    if (!enabled_) {
        emit valuesChanged();
        return;
    }
    // The pending click has to be committed before the new value is written: its commit reads the
    // slider's current position and would otherwise send the new value in its place.
    commitPendingClick();
    const int target = rounded(value);
    // Sent even when the state held it already: the slider holds the value as it was set.
    sliderValue(slider) = target;
    emit valuesChanged();
    commit(slider, target);
}

void AdjustmentsPanelState::doubleTap(Slider slider)
{
    if (!enabled_)
        return;
    // When called from press() the pending click is already cleared; this covers a direct call,
    // where the timer would otherwise commit the same slider again later.
    if (pendingClick_ == slider) {
        doubleClickTimer_.stop();
        pendingClick_.reset();
    }
    setSliderValue(slider, 0);
    commit(slider, 0);
}

void AdjustmentsPanelState::reset()
{
    if (!canReset())
        return;
    // A click still waiting is discarded, or its timer would send a separate commit after the
    // reset.
    doubleClickTimer_.stop();
    pendingClick_.reset();
    resetBoth();
}

double &AdjustmentsPanelState::sliderValue(Slider slider)
{
    return slider == Slider::Brightness ? sliderBrightness_ : sliderContrast_;
}

int AdjustmentsPanelState::input(Slider slider) const
{
    return slider == Slider::Brightness ? brightness_ : contrast_;
}

void AdjustmentsPanelState::setSliderValue(Slider slider, double value)
{
    double &current = sliderValue(slider);
    // The comparison is on the exact double, so moves within one whole number still notify, though
    // the text stays the same.
    if (current == value)
        return;
    current = value;
    emit valuesChanged();
}

void AdjustmentsPanelState::commitPendingClick()
{
    if (!pendingClick_)
        return;
    // The slider is copied out and the pending state cleared before the commit starts, so code
    // reached from the commit finds no click left to commit twice.
    const Slider slider = *pendingClick_;
    pendingClick_.reset();
    doubleClickTimer_.stop();
    commit(slider, rounded(sliderValue(slider)));
}

QCoro::Task<bool> AdjustmentsPanelState::callCommit(Slider slider, int value)
{
    // Without a callback the value counts as refused, and commit() then returns the slider to the
    // stored value.
    const Commit &call = slider == Slider::Brightness ? commitBrightness_ : commitContrast_;
    if (!call)
        co_return false;
    QCoro::Task<bool> answer = call(value);
    co_return co_await std::move(answer);
}

QCoro::Task<bool> AdjustmentsPanelState::callReset()
{
    if (!reset_)
        co_return false;
    QCoro::Task<bool> answer = reset_();
    co_return co_await std::move(answer);
}

QCoro::Task<void> AdjustmentsPanelState::commit(Slider slider, int value)
{
    // The panel may be destroyed while the answer is awaited, so self is checked before any member
    // is touched again. An exception from the callback is treated as a refusal.
    QPointer<AdjustmentsPanelState> self(this);
    bool applied = false;
    try {
        QCoro::Task<bool> answer = callCommit(slider, value);
        applied = co_await std::move(answer);
    } catch (...) {
        applied = false;
    }
    if (!self || applied)
        co_return;
    // Only when the user has not moved the slider since this value was committed.
    if (rounded(sliderValue(slider)) == value)
        setSliderValue(slider, input(slider));
}

QCoro::Task<void> AdjustmentsPanelState::resetBoth()
{
    QPointer<AdjustmentsPanelState> self(this);
    // Both positions are written directly so that one valuesChanged covers the pair, and observers
    // never see only one of them reset.
    sliderBrightness_ = 0;
    sliderContrast_ = 0;
    emit valuesChanged();
    bool applied = false;
    try {
        QCoro::Task<bool> answer = callReset();
        applied = co_await std::move(answer);
    } catch (...) {
        applied = false;
    }
    // A refused reset is undone only while both sliders are still at 0. If either has moved
    // meanwhile, neither is put back, which keeps the user's newer position.
    if (!self || applied || sliderBrightness_ != 0 || sliderContrast_ != 0)
        co_return;
    sliderBrightness_ = brightness_;
    sliderContrast_ = contrast_;
    emit valuesChanged();
}

} // namespace paginor
