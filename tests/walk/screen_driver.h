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

    void click(QQuickItem *item, QPointF at = QPointF(-1, -1)) const;
    void scrollIntoView(QQuickItem *item) const;
    void typeText(const QString &text) const;
    void pressKey(int key) const;

    // Saves the window as NN-name.png in the shots folder (none when no folder was given).
    void shot(const QString &name);

    // The object names and texts now shown, for a failure message.
    QString describeScreen() const;

    // Milliseconds since the last call (the first: since the driver was made).
    qint64 lap();

private:
    QQuickWindow *window_;
    QString shotsFolder_;
    int shotCount_ = 0;
    QElapsedTimer lapTimer_;
};

} // namespace paginor::walk
