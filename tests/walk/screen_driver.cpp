#include "walk/screen_driver.h"

#include <QDir>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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

bool insideWindow(QQuickWindow *window, QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return box.intersects(QRectF(0, 0, window->width(), window->height()));
}

} // namespace

ScreenDriver::ScreenDriver(QQuickWindow *window, QString shotsFolder)
    : window_(window)
    , shotsFolder_(std::move(shotsFolder))
{
    if (!shotsFolder_.isEmpty())
        QDir().mkpath(shotsFolder_);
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
    return QTest::qWaitFor(condition, timeoutMs);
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

void ScreenDriver::click(QQuickItem *item, QPointF at) const
{
    // A screen sliding in takes no press where it will stand: wait for the stack to settle.
    if (QQuickItem *stack = named(QStringLiteral("navigator")))
        waitUntil([stack] { return !stack->property("busy").toBool(); }, 5000);
    scrollIntoView(item);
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
        const QRectF box = item->mapRectToItem(parent, QRectF(0, 0, item->width(), item->height()));
        if (box.top() >= 0 && box.bottom() <= parent->height())
            return;
        const double maxY = std::max(0.0, parent->property("contentHeight").toDouble() - parent->height());
        const double wanted = contentY.toDouble() + box.center().y() - parent->height() / 2;
        parent->setProperty("contentY", std::clamp(wanted, 0.0, maxY));
        QTest::qWait(300);
        return;
    }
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
    QTest::keyClick(window_, Qt::Key(key));
}

void ScreenDriver::shot(const QString &name)
{
    if (shotsFolder_.isEmpty())
        return;
    // Settle transitions first, so the picture shows the step's screen.
    QTest::qWait(400);
    const QImage picture = window_->grabWindow();
    picture.save(QStringLiteral("%1/%2-%3.png").arg(shotsFolder_).arg(++shotCount_, 2, 10, QLatin1Char('0')).arg(name));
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

qint64 ScreenDriver::lap()
{
    return lapTimer_.restart();
}

} // namespace paginor::walk
