#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

// What the brightness and contrast sliders of one page show, and when their values are
// committed to the page. A slider moves freely while dragged; its rounded value is
// committed on release (a click without movement only once no second click followed
// within the double-click interval); a double click sets it to 0 and commits 0. A commit
// that was not applied puts the slider back to the page's value unless the user has moved
// it since.
class AdjustmentsPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The page's stored values.
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness NOTIFY inputsChanged)
    Q_PROPERTY(int contrast READ contrast WRITE setContrast NOTIFY inputsChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
    // Each answers true (or a promise of true) when the value was applied to the page.
    Q_PROPERTY(
        QJSValue commitBrightness READ commitBrightnessScript WRITE setCommitBrightnessScript NOTIFY callbacksChanged)
    Q_PROPERTY(QJSValue commitContrast READ commitContrastScript WRITE setCommitContrastScript NOTIFY callbacksChanged)
    Q_PROPERTY(QJSValue resetAdjustments READ resetScript WRITE setResetScript NOTIFY callbacksChanged)
    Q_PROPERTY(int doubleClickInterval READ doubleClickInterval WRITE setDoubleClickInterval NOTIFY callbacksChanged)

    // What the sliders show.
    Q_PROPERTY(double sliderBrightness READ sliderBrightness NOTIFY valuesChanged)
    Q_PROPERTY(double sliderContrast READ sliderContrast NOTIFY valuesChanged)
    Q_PROPERTY(QString brightnessText READ brightnessText NOTIFY valuesChanged)
    Q_PROPERTY(QString contrastText READ contrastText NOTIFY valuesChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY valuesChanged)

public:
    enum class Slider { Brightness, Contrast };
    Q_ENUM(Slider)

    using Commit = std::function<QCoro::Task<bool>(int value)>;
    using Reset = std::function<QCoro::Task<bool>()>;

    explicit AdjustmentsPanelState(QObject *parent = nullptr);

    int brightness() const { return brightness_; }
    void setBrightness(int value);
    int contrast() const { return contrast_; }
    void setContrast(int value);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void setCommitBrightness(Commit commit) { commitBrightness_ = std::move(commit); }
    void setCommitContrast(Commit commit) { commitContrast_ = std::move(commit); }
    void setReset(Reset reset) { reset_ = std::move(reset); }
    QJSValue commitBrightnessScript() const { return commitBrightnessScript_; }
    void setCommitBrightnessScript(const QJSValue &function);
    QJSValue commitContrastScript() const { return commitContrastScript_; }
    void setCommitContrastScript(const QJSValue &function);
    QJSValue resetScript() const { return resetScript_; }
    void setResetScript(const QJSValue &function);
    int doubleClickInterval() const { return doubleClickTimer_.interval(); }
    void setDoubleClickInterval(int ms);

    double sliderBrightness() const { return sliderBrightness_; }
    double sliderContrast() const { return sliderContrast_; }
    QString brightnessText() const { return valueText(sliderBrightness_); }
    QString contrastText() const { return valueText(sliderContrast_); }
    bool canReset() const;

    // "+12", "0", "-7": the rounded value, signed when positive.
    static QString valueText(double value);
    static int rounded(double value);
    // The same for QML: the value the bubble and the accessible value show.
    Q_INVOKABLE int roundedValue(double value) const { return rounded(value); }
    // The sliders' range.
    static constexpr int kMinimum = -50;
    static constexpr int kMaximum = 50;
    // Where a key moves a slider from `value`: the arrows (right and up increase) by 1, Page Up
    // and Page Down by 10, Home and End to the ends, kept in the range; nullopt for a key
    // that moves nothing.
    static std::optional<int> keyTarget(int key, double value);
    // The same for QML: undefined for a key that moves nothing.
    Q_INVOKABLE QVariant keyedValue(int key, double value) const;

    // The slider was pressed (a second press soon after a click is a double click).
    void press(Slider slider);
    // The user moved the slider (drag, click or key); nothing is committed yet.
    void move(Slider slider, double value);
    // The press or key ended; `moved` tells a drag from a click in place.
    void release(Slider slider, bool moved);
    // A value set from outside the slider (assistive technology): shown rounded and committed
    // at once, as a key step is; refused while disabled, when the slider goes back.
    void set(Slider slider, double value);
    // Sets the slider to 0 and commits 0.
    void doubleTap(Slider slider);
    // The same for QML, which names the slider by its number: a number no slider has does nothing.
    Q_INVOKABLE void press(int slider);
    Q_INVOKABLE void move(int slider, double value);
    Q_INVOKABLE void release(int slider, bool moved);
    Q_INVOKABLE void set(int slider, double value);
    Q_INVOKABLE void doubleTap(int slider);
    // "Redefinir".
    Q_INVOKABLE void reset();

signals:
    void inputsChanged();
    void callbacksChanged();
    void valuesChanged();

private:
    Commit scriptCommit(const QJSValue &function);
    double &sliderValue(Slider slider);
    int input(Slider slider) const;
    void setSliderValue(Slider slider, double value);
    void commitPendingClick();
    QCoro::Task<void> commit(Slider slider, int value);
    QCoro::Task<void> resetBoth();
    QCoro::Task<bool> callCommit(Slider slider, int value);
    QCoro::Task<bool> callReset();

    int brightness_ = 0;
    int contrast_ = 0;
    bool enabled_ = true;
    double sliderBrightness_ = 0;
    double sliderContrast_ = 0;
    Commit commitBrightness_;
    Commit commitContrast_;
    Reset reset_;
    QJSValue commitBrightnessScript_;
    QJSValue commitContrastScript_;
    QJSValue resetScript_;
    // A click in place waiting to see whether a second one follows.
    std::optional<Slider> pendingClick_;
    QTimer doubleClickTimer_;
    // The current press was the second of a double click: its release commits nothing.
    bool doubleClickPress_ = false;
};

} // namespace paginor
