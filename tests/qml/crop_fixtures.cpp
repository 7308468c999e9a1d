/*
 * Builds the objects the crop and book split screens need and lets a test decide when their
 * background work ends. A split state asks for a gutter or a split and gets a task backed by a
 * queued promise; answerGutter and answerSplit later complete the oldest one. Controllers and
 * split states are recorded in made_, which reset deletes before it completes the remaining
 * promises. The accessibility methods are separate from this and keep no state.
 */
#include "crop_fixtures.h"

#include "paginor_app.h"
#include "screen_root.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QBuffer>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace paginor::test {

namespace {

std::optional<CropQuad> quadFrom(const QVariantList &list)
{
    // Any length but eight means no quad, which is how an empty list comes to stand for none.
    // Otherwise the numbers are read in pairs: point 1 takes entries 2 and 3.
    if (list.size() != 8)
        return std::nullopt;
    CropQuad::Points points;
    for (std::size_t i = 0; i < 4; ++i)
        points[i] = QPointF(list[int(2 * i)].toDouble(), list[int(2 * i + 1)].toDouble());
    return CropQuad(points);
}

// The future is taken by value so that the coroutine frame holds its own copy while it is
// suspended.
template<typename T>
QCoro::Task<T> awaitFuture(QFuture<T> future)
{
    co_return co_await future;
}

// The returned task stays pending until answer() finishes the promise. The queue keeps the promise
// alive until then, because destroying an unfinished QPromise cancels its future.
template<typename T>
QCoro::Task<T> awaitNew(std::deque<std::shared_ptr<QPromise<T>>> &queue)
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    queue.push_back(promise);
    return awaitFuture(promise->future());
}

template<typename T>
void answer(std::deque<std::shared_ptr<QPromise<T>>> &queue, T value)
{
    if (queue.empty())
        return;
    // The promise leaves the queue before it is finished, so a request made in reaction to the
    // answer cannot be mistaken for this one. With nothing queued, the answer is dropped and not
    // saved for a later request.
    auto promise = queue.front();
    queue.pop_front();
    promise->addResult(value);
    promise->finish();
}

QAccessibleActionInterface *actionsOf(QObject *item)
{
    QAccessibleInterface *node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node ? node->actionInterface() : nullptr;
}

} // namespace

CropFixtures::CropFixtures(QObject *parent)
    : QObject(parent)
{ }

CropFixtures::~CropFixtures()
{
    // Run here while the queues and made_ still exist, and before QObject deletes its children.
    reset();
}

CropEditorController *CropFixtures::controller(const QVariantList &autoQuad, const QVariantList &quad,
                                               CropEditorController::Mode mode)
{
    // The parent keeps QML's garbage collector from claiming the object; reset() is what deletes
    // it.
    auto *made = new CropEditorController(quadFrom(autoQuad), quadFrom(quad), CropMode(mode), this);
    made_ << made;
    return made;
}

QByteArray CropFixtures::png(int width, int height, const QString &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (color == QStringLiteral("page")) {
        // A sheet with lines of text on a darker table, as a photographed page looks.
        image.fill(QColor(70, 60, 52));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Corners are fractions of the size and slightly uneven, so the sheet is a skewed
        // quadrilateral at any resolution.
        const QPolygonF sheet({QPointF(0.14 * width, 0.1 * height), QPointF(0.86 * width, 0.13 * height),
                               QPointF(0.9 * width, 0.92 * height), QPointF(0.1 * width, 0.88 * height)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(236, 233, 224));
        painter.drawPolygon(sheet);
        painter.setPen(QPen(QColor(60, 60, 70), std::max(1, height / 200)));
        for (double y = 0.2; y < 0.82; y += 0.05)
            painter.drawLine(QPointF(0.2 * width, y * height), QPointF(0.8 * width, (y + 0.01) * height));
    } else {
        image.fill(QColor(color));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

BookSplitViewState *CropFixtures::splitState(int width, int height, const QByteArray &cached)
{
    // The picture lies in the sandbox's temporary folder, as an ingested original would.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("split-page.png"));
    // The file is a quarter of the stated size each way: a 2000 by 3000 page gets a 500 by 750
    // picture. The path is fixed, so each call overwrites the picture of the one before.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(png(width / 4, height / 4, QStringLiteral("page")));
    file.close();
    DocumentPage page(QStringLiteral("1_1"), path, width, height, PageSource::camera, 1000, 1000);
    if (!cached.isEmpty())
        page = page.copyWith({.imageBytes = cached});
    auto *made = new BookSplitViewState(
        page, [this] { return awaitNew(gutters_); },
        [this](double, PageEdits) {
            // Counted when the split is requested, so splitCalls() includes one that is still
            // unanswered.
            ++splitCalls_;
            return awaitNew(splits_);
        },
        &screenRoot().pageImages(), this);
    made_ << made;
    return made;
}

void CropFixtures::answerGutter(double fraction)
{
    answer(gutters_, fraction);
}

void CropFixtures::answerSplit(bool done)
{
    answer(splits_, done);
}

void CropFixtures::reset()
{
    qDeleteAll(made_);
    made_.clear();
    // Answered rather than abandoned: the waiting coroutines find their screens gone.
    while (!gutters_.empty())
        answer(gutters_, 0.5);
    while (!splits_.empty())
        answer(splits_, false);
    splitCalls_ = 0;
}

QString CropFixtures::accessibleName(QObject *item) const
{
    QAccessibleInterface *node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

QStringList CropFixtures::accessibleActions(QObject *item) const
{
    QAccessibleActionInterface *actions = actionsOf(item);
    if (!actions)
        return {};
    // These are the localised names, while accessibleKeys and runAccessibleAction take the
    // untranslated action name.
    QStringList names;
    for (const QString &name : actions->actionNames())
        names << actions->localizedActionName(name);
    return names;
}

QStringList CropFixtures::accessibleKeys(QObject *item, const QString &action) const
{
    QAccessibleActionInterface *actions = actionsOf(item);
    return actions ? actions->keyBindingsForAction(action) : QStringList();
}

bool CropFixtures::runAccessibleAction(QObject *item, const QString &action) const
{
    QAccessibleActionInterface *actions = actionsOf(item);
    // doAction returns nothing, so an unknown action has to be caught here to be reported as
    // false.
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

} // namespace paginor::test
