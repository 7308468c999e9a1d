#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace paginor::walk {

// The program's one Qt Quick window, else null.
QQuickWindow *programWindow();

// Processes events until `condition` holds; false after `timeoutMs`, stretched in builds whose
// code runs several times slower (the sanitizers').
bool waitFor(const std::function<bool()> &condition, int timeoutMs);

// Drives the program's one window as a user would: finds what is shown by its name or its
// text, clicks and types through the window system's own events, waits for the screen to
// change and keeps a screenshot of each step.
class ScreenDriver
{
public:
    ScreenDriver(QQuickWindow *window, QString shotsFolder);

    QQuickWindow *window() const { return window_; }

    // The shown item with that object name, else null.
    QQuickItem *named(const QString &objectName) const;
    // The shown, enabled item whose `text` is exactly `text` (a button, a label), else null.
    // When several match, the one drawn last (on top) wins.
    QQuickItem *withText(const QString &text) const;

    // A shown item other than `except` whose `text` holds `part`, else null.
    QQuickItem *containing(const QString &part, const QQuickItem *except = nullptr) const;

    // Processes events until `condition` holds; false after `timeoutMs`.
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000) const;
    QQuickItem *waitForNamed(const QString &objectName, int timeoutMs = 10000) const;
    QQuickItem *waitForText(const QString &text, int timeoutMs = 10000) const;

    // Presses the item once it stands still: the screens' stack at rest, the item scrolled into
    // view and no longer moving (a list that scrolls while it settles, a sheet sliding in).
    void click(QQuickItem *item, QPointF at = QPointF(-1, -1)) const;
    void scrollIntoView(QQuickItem *item) const;
    // Processes events until the item's place in the window has stayed the same for a few
    // frames and no list or flickable around it moves; false after `timeoutMs`.
    bool waitUntilSettled(QQuickItem *item, int timeoutMs = 5000) const;
    void typeText(const QString &text) const;
    // Presses the key once the screens' stack is at rest: a screen still sliding in or out
    // takes no keys. Returns once the window has taken the key, also when a screen reader's
    // bridge hands it on late.
    void pressKey(int key) const;
    // Presses the key through the X server (XTest, by xdotool), into the window once it has the
    // X focus, as a keyboard does: a screen reader hears these keys and not those sent inside
    // the program. An empty answer once the window has taken the key, else what went wrong.
    QString pressKeyOnDisplay(int key) const;

    // Saves the window as NN-name.png in the shots folder (none when no folder was given).
    void shot(const QString &name);

    // The object names and texts now shown, for a failure message.
    QString describeScreen() const;

    // Names the step under way, for failure messages.
    void step(const QString &name);
    // A failure message: the step, `what` was missing, the last screenshot's name, what the
    // screen showed and the program's latest console output.
    QString failure(const QString &what) const;

    // Milliseconds since the last call (the first: since the driver was made).
    qint64 lap();

private:
    void waitForStackAtRest() const;

    QQuickWindow *window_;
    QString shotsFolder_;
    int shotCount_ = 0;
    QString lastShot_;
    QString step_;
    QElapsedTimer lapTimer_;
};

} // namespace paginor::walk
