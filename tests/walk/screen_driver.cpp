#include "walk/screen_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <algorithm>

namespace paginor::walk {

QQuickWindow *programWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs * PAGINOR_WALK_WAIT_SCALE);
}

namespace {

// Every item of the scene in drawing order, the popups' layer included.
void collect(QQuickItem *item, QList<QQuickItem *> &items)
{
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    items.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, items);
}

QList<QQuickItem *> shownItems(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    QQuickItem *root = window->contentItem();
    while (root && root->parentItem())
        root = root->parentItem();
    collect(root, items);
    return items;
}

// Notes when the window itself takes a key's release. A screen reader's bridge holds a
// window's key events back until the reader has seen them, and hands them on later.
class KeyReleaseSeen : public QObject
{
public:
    KeyReleaseSeen(QObject *window, int key)
        : window_(window)
        , key_(key)
    {
        window_->installEventFilter(this);
    }
    ~KeyReleaseSeen() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }

    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == key_)
            seen = true;
        return false;
    }

private:
    QPointer<QObject> window_;
    int key_;
};

bool insideWindow(QQuickWindow *window, QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return box.intersects(QRectF(0, 0, window->width(), window->height()));
}

// The program's latest console lines (it runs in this process), kept for failure messages;
// every message still goes on to the handler that was there before.
constexpr int keptOutputLines = 40;
QMutex outputMutex;
QStringList programOutput;
QtMessageHandler previousHandler = nullptr;

void keepOutput(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        const QMutexLocker locker(&outputMutex);
        programOutput.append(message);
        if (programOutput.size() > keptOutputLines)
            programOutput.removeFirst();
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

void keepProgramOutput()
{
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(keepOutput);
        return true;
    }();
    (void)installed;
}

QString latestOutput()
{
    const QMutexLocker locker(&outputMutex);
    return programOutput.isEmpty() ? QStringLiteral("(none)") : programOutput.join(u'\n');
}

} // namespace

ScreenDriver::ScreenDriver(QQuickWindow *window, QString shotsFolder)
    : window_(window)
    , shotsFolder_(std::move(shotsFolder))
{
    if (!shotsFolder_.isEmpty())
        QDir().mkpath(shotsFolder_);
    keepProgramOutput();
    lapTimer_.start();
}

QQuickItem *ScreenDriver::named(const QString &objectName) const
{
    QQuickItem *found = nullptr;
    for (QQuickItem *item : shownItems(window_)) {
        if (item->objectName() == objectName && insideWindow(window_, item))
            found = item;
    }
    return found;
}

QQuickItem *ScreenDriver::withText(const QString &text) const
{
    QQuickItem *found = nullptr;
    for (QQuickItem *item : shownItems(window_)) {
        const QVariant value = item->property("text");
        if (value.isValid() && value.toString() == text && item->isEnabled() && insideWindow(window_, item))
            found = item;
    }
    return found;
}

QQuickItem *ScreenDriver::containing(const QString &part, const QQuickItem *except) const
{
    for (QQuickItem *item : shownItems(window_)) {
        const QVariant value = item->property("text");
        if (item != except && value.isValid() && value.toString().contains(part, Qt::CaseInsensitive)
            && insideWindow(window_, item))
            return item;
    }
    return nullptr;
}

bool ScreenDriver::waitUntil(const std::function<bool()> &condition, int timeoutMs) const
{
    return waitFor(condition, timeoutMs);
}

QQuickItem *ScreenDriver::waitForNamed(const QString &objectName, int timeoutMs) const
{
    QQuickItem *found = nullptr;
    waitUntil([&] { return (found = named(objectName)) != nullptr; }, timeoutMs);
    return found;
}

QQuickItem *ScreenDriver::waitForText(const QString &text, int timeoutMs) const
{
    QQuickItem *found = nullptr;
    waitUntil([&] { return (found = withText(text)) != nullptr; }, timeoutMs);
    return found;
}

void ScreenDriver::waitForStackAtRest() const
{
    if (QQuickItem *stack = named(QStringLiteral("navigator")))
        waitUntil([stack] { return !stack->property("busy").toBool(); }, 5000);
}

void ScreenDriver::click(QQuickItem *item, QPointF at) const
{
    // A screen sliding in takes no press where it will stand.
    waitForStackAtRest();
    scrollIntoView(item);
    // A press where the item stood a frame ago can land on its neighbour.
    waitUntilSettled(item);
    if (at.x() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    const QPoint point = item->mapToScene(at).toPoint();
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, point);
    // Let the press's reactions (a pushed screen, an opened sheet) start.
    QTest::qWait(50);
}

void ScreenDriver::scrollIntoView(QQuickItem *item) const
{
    // The nearest list or flickable around the item, scrolled so that the item stands in
    // its middle, as a user scrolls to what they want to press.
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        const QVariant contentY = parent->property("contentY");
        if (!contentY.isValid() || !parent->property("contentHeight").isValid())
            continue;
        // A list still placing itself (opening, scrolling to its current row) first comes to rest.
        waitUntilSettled(item);
        const QRectF box = item->mapRectToItem(parent, QRectF(0, 0, item->width(), item->height()));
        if (box.top() >= 0 && box.bottom() <= parent->height())
            return;
        const double maxY = std::max(0.0, parent->property("contentHeight").toDouble() - parent->height());
        const double wanted = contentY.toDouble() + box.center().y() - parent->height() / 2;
        parent->setProperty("contentY", std::clamp(wanted, 0.0, maxY));
        waitUntilSettled(item);
        return;
    }
}

bool ScreenDriver::waitUntilSettled(QQuickItem *item, int timeoutMs) const
{
    // Still for three looks a frame or more apart: a transition or a scroll between two looks
    // moves the item's box, and a flick in progress says so itself.
    const auto isMoving = [item] {
        for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
            if (parent->property("moving").toBool())
                return true;
        }
        return false;
    };
    QRectF last;
    int stillLooks = 0;
    return waitUntil(
        [&] {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            stillLooks = (box == last && !isMoving()) ? stillLooks + 1 : 0;
            last = box;
            if (stillLooks >= 3)
                return true;
            QTest::qWait(20);
            return false;
        },
        timeoutMs);
}

void ScreenDriver::typeText(const QString &text) const
{
    // Text as the keyboard's input method hands it over: one key event a character.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window_, &press);
        QCoreApplication::sendEvent(window_, &release);
    }
    QTest::qWait(20);
}

void ScreenDriver::pressKey(int key) const
{
    waitForStackAtRest();
    const KeyReleaseSeen release(window_, key);
    QTest::keyClick(window_, Qt::Key(key));
    waitFor([&] { return release.seen; }, 2000);
}

QString ScreenDriver::pressKeyOnDisplay(int key) const
{
    // The keys the walks press, by their X names.
    static const QHash<int, QString> names{
        {Qt::Key_Space, QStringLiteral("space")},   {Qt::Key_Return, QStringLiteral("Return")},
        {Qt::Key_Escape, QStringLiteral("Escape")}, {Qt::Key_Tab, QStringLiteral("Tab")},
        {Qt::Key_Up, QStringLiteral("Up")},         {Qt::Key_Down, QStringLiteral("Down")},
    };
    const QString name = names.value(key);
    if (name.isEmpty())
        return failure(QStringLiteral("an X name for the key %1").arg(key));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        return failure(QStringLiteral("xdotool (scripts/install-deps.sh)"));
    waitForStackAtRest();
    // XTest types into the window that has the X focus.
    window_->requestActivate();
    if (!waitUntil([this] { return QGuiApplication::focusWindow() == window_; }, 5000))
        return failure(QStringLiteral("the X focus on the program's window"));
    const KeyReleaseSeen release(window_, key);
    QProcess press;
    press.start(xdotool, {QStringLiteral("key"), name});
    if (!press.waitForFinished(10000) || press.exitStatus() != QProcess::NormalExit || press.exitCode() != 0)
        return failure(
            QStringLiteral("xdotool key %1: %2").arg(name, QString::fromLocal8Bit(press.readAllStandardError())));
    if (!waitFor([&] { return release.seen; }, 5000))
        return failure(QStringLiteral("the key %1 taken by the window").arg(name));
    return {};
}

void ScreenDriver::shot(const QString &name)
{
    if (shotsFolder_.isEmpty())
        return;
    // Settle transitions first, so the picture shows the step's screen.
    QTest::qWait(400);
    const QImage picture = window_->grabWindow();
    lastShot_ = QStringLiteral("%1-%2.png").arg(++shotCount_, 2, 10, QLatin1Char('0')).arg(name);
    picture.save(shotsFolder_ + u'/' + lastShot_);
}

QString ScreenDriver::describeScreen() const
{
    QStringList parts;
    for (QQuickItem *item : shownItems(window_)) {
        if (!insideWindow(window_, item))
            continue;
        if (!item->objectName().isEmpty())
            parts << u'#' + item->objectName();
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty())
            parts << u'"' + text.toString() + u'"';
    }
    parts.removeDuplicates();
    return parts.join(u' ');
}

void ScreenDriver::step(const QString &name)
{
    step_ = name;
}

QString ScreenDriver::failure(const QString &what) const
{
    return QStringLiteral("step: %1\nnot shown: %2\nlast screenshot: %3\nscreen: %4\nprogram output:\n%5")
        .arg(step_.isEmpty() ? QStringLiteral("(start)") : step_, what,
             lastShot_.isEmpty() ? QStringLiteral("(none)") : QString(shotsFolder_ + u'/' + lastShot_),
             describeScreen(), latestOutput());
}

qint64 ScreenDriver::lap()
{
    return lapTimer_.restart();
}

} // namespace paginor::walk
