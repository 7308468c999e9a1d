#include "presentation/widgets/common/list_keys.h"

#include "presentation/widgets/common/focus_in_view.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace paginor {
namespace {

// The first usable row from `row` on, going by `step`; -1 when there is none.
int firstUsable(int row, int step, int count, const std::function<bool(int)> &usable)
{
    for (; row >= 0 && row < count; row += step) {
        if (usable(row))
            return row;
    }
    return -1;
}

// How far a key moves in a layout: 0 for a key it does not take.
int stepOf(int key, ListKeys::Layout layout, int columns)
{
    using Layout = ListKeys::Layout;
    switch (key) {
    case Qt::Key_Up:
        return layout == Layout::strip ? 0 : layout == Layout::grid ? -columns : -1;
    case Qt::Key_Down:
        return layout == Layout::strip ? 0 : layout == Layout::grid ? columns : 1;
    case Qt::Key_Left:
        return layout == Layout::column ? 0 : -1;
    case Qt::Key_Right:
        return layout == Layout::column ? 0 : 1;
    default:
        return 0;
    }
}

QQuickItem *itemAtRow(QQuickItem *view, int row)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
    return item;
}

// Whether `item` lies in a popup (a menu, a sheet, a dialog).
bool inPopup(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

// The row of a view that holds `item`, or -1.
int rowHolding(QQuickItem *view, QQuickItem *item)
{
    const auto *content = view->property("contentItem").value<QQuickItem *>();
    while (item && item->parentItem() != content)
        item = item->parentItem();
    if (!item)
        return -1;
    int row = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, item->x() + item->width() / 2),
                              Q_ARG(qreal, item->y() + item->height() / 2));
    return row;
}

} // namespace

ListKeys::ListKeys(QQuickItem *view)
    : QObject(view)
    , view_(view)
{ }

ListKeys::~ListKeys()
{
    if (view_)
        view_->removeEventFilter(this);
}

ListKeys *ListKeys::qmlAttachedProperties(QObject *object)
{
    return new ListKeys(qobject_cast<QQuickItem *>(object));
}

int ListKeys::target(int key, int current, int count, Layout layout, int columns,
                     const std::function<bool(int)> &usable)
{
    if (count <= 0)
        return -1;
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        const bool home = key == Qt::Key_Home;
        const int found = firstUsable(home ? 0 : count - 1, home ? 1 : -1, count, usable);
        return found >= 0 ? found : current;
    }
    const int step = stepOf(key, layout, std::max(1, columns));
    if (step == 0)
        return -1;
    if (current < 0 || current >= count) {
        const int found = step > 0 ? firstUsable(0, 1, count, usable) : firstUsable(count - 1, -1, count, usable);
        return found >= 0 ? found : current;
    }
    const int found = firstUsable(current + step, step, count, usable);
    return found >= 0 ? found : current;
}

int ListKeys::columnTarget(int key, int current, const QList<bool> &usable)
{
    return target(key, current, int(usable.size()), Layout::column, 1, [&usable](int row) { return usable.at(row); });
}

int ListKeys::stripTarget(int key, int current, const QList<bool> &usable)
{
    return target(key, current, int(usable.size()), Layout::strip, 1, [&usable](int row) { return usable.at(row); });
}

void ListKeys::setEnabled(bool enabled)
{
    if (enabled_ == enabled || !view_)
        return;
    enabled_ = enabled;
    if (enabled_) {
        view_->installEventFilter(this);
        windowConnection_ = connect(view_, &QQuickItem::windowChanged, this, &ListKeys::watchWindow);
        currentConnection_ = connect(view_, SIGNAL(currentIndexChanged()), this, SLOT(forgetFocusedRow()));
    } else {
        view_->removeEventFilter(this);
        disconnect(windowConnection_);
        disconnect(currentConnection_);
    }
    watchWindow();
    emit enabledChanged();
}

void ListKeys::watchWindow()
{
    QQuickWindow *window = view_ && enabled_ ? view_->window() : nullptr;
    if (window == window_)
        return;
    disconnect(focusConnection_);
    window_ = window;
    if (window_)
        focusConnection_ = connect(window_, &QQuickWindow::activeFocusItemChanged, this, &ListKeys::followFocus);
}

void ListKeys::followFocus()
{
    QQuickItem *focused = window_ ? window_->activeFocusItem() : nullptr;
    if (!view_ || !focused || focused == view_)
        return;
    if (!view_->isAncestorOf(focused)) {
        keepTheFocusOnTheRow(focused);
        return;
    }
    const int row = rowHolding(view_, focused);
    if (row >= 0 && row != view_->property("currentIndex").toInt())
        view_->setProperty("currentIndex", row);
}

void ListKeys::keepTheFocusOnTheRow(const QQuickItem *focused)
{
    // The view keeps the focus where it was inside it: left from a control of a row (a card's
    // options), the next Tab into the view would land on that control and pass over the row
    // itself. The row takes the view's focus back, unless the focus went into a popup (that
    // control's menu or sheet), which gives it back to the control.
    if (inPopup(focused))
        return;
    auto *current = view_->property("currentItem").value<QQuickItem *>();
    QQuickItem *kept = view_->scopedFocusItem();
    if (current && kept && kept != current && current->isAncestorOf(kept))
        current->setFocus(true);
}

void ListKeys::forgetFocusedRow()
{
    // With no current row the view keeps the focus on the row that had it last, which the
    // focus would come back to: the view itself takes it instead.
    if (view_->property("currentIndex").toInt() >= 0)
        return;
    if (QQuickItem *row = view_->scopedFocusItem())
        row->setFocus(false);
}

ListKeys::Layout ListKeys::layout() const
{
    if (view_->inherits("QQuickGridView"))
        return Layout::grid;
    return view_->property("orientation").toInt() == Qt::Horizontal ? Layout::strip : Layout::column;
}

int ListKeys::columns() const
{
    const qreal cell = view_->property("cellWidth").toReal();
    return cell > 0 ? std::max(1, int(std::floor(view_->width() / cell))) : 1;
}

bool ListKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view_ || event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QQuickItem *view = view_;
    const int row = target(key.key(), view->property("currentIndex").toInt(), view->property("count").toInt(), layout(),
                           columns(), [view](int row) {
                               const QQuickItem *item = itemAtRow(view, row);
                               return !item || item->isEnabled();
                           });
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

void ListKeys::moveTo(int row)
{
    view_->setProperty("currentIndex", row);
    auto *current = view_->property("currentItem").value<QQuickItem *>();
    if (!current)
        return;
    // The view hands the focus to its current row itself, as from no key: the focus ring
    // shows a focus reached from the keyboard only.
    QQuickItem *focused = window_ ? window_->activeFocusItem() : nullptr;
    if (focused && (focused == current || current->isAncestorOf(focused))) {
        if (focused->metaObject()->indexOfProperty("focusReason") >= 0)
            focused->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    } else
        current->forceActiveFocus(Qt::TabFocusReason);
    if (window_ && window_->activeFocusItem())
        FocusInView::bringIntoView(window_->activeFocusItem());
}

} // namespace paginor
