#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

// A list or grid read as one stop of the Tab chain, with the arrow keys inside it: the view
// itself takes the Tab focus (`activeFocusOnTab: true`), its rows none, and the focus goes to
// its current row. Scrolling re-creates rows in any order; the chain does not depend on it.
// - Up and Down (Left and Right along a strip, all four in a grid), Home and End move the
//   current row, passing over disabled rows; from no current row the first press goes to the
//   first row (the last one for Up, Left and End). The row moved to takes the focus as from
//   the keyboard, so that it shows the focus ring and assistive technology reads it.
// - Whichever way a row gets the focus (a click, or the focus coming back to the view), it
//   becomes the current row, so that the arrows move on from where the focus stands.
// - Tab into the view lands on the current row itself, also after the focus left the view
//   from a control inside that row.
//     ListView { activeFocusOnTab: true; ListKeys.enabled: true }
class ListKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ListKeys is given to a ListView or GridView: ListKeys.enabled: true")
    QML_ATTACHED(paginor::ListKeys)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    enum class Layout { column, strip, grid };

    // `view`: a ListView or a GridView.
    explicit ListKeys(QQuickItem *view = nullptr);
    ~ListKeys() override;
    static ListKeys *qmlAttachedProperties(QObject *object);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The row `key` moves the current row to, from `current` (-1 for none) among `count`
    // rows laid out as `layout`, `columns` to a line in a grid; rows not `usable` are passed
    // over. The current row itself when the key leads nowhere (an end); -1 for a key that
    // does not move through this layout.
    static int target(int key, int current, int count, Layout layout, int columns,
                      const std::function<bool(int)> &usable);
    // The same for a menu's entries, in a column, from QML (`ListKeys.columnTarget(…)` in any
    // object): `usable` holds one entry for each.
    Q_INVOKABLE static int columnTarget(int key, int current, const QList<bool> &usable);
    // The same for a row of choices side by side (the editor's filters and tools): Left, Right,
    // Home and End.
    Q_INVOKABLE static int stripTarget(int key, int current, const QList<bool> &usable);

signals:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void forgetFocusedRow();

private:
    void watchWindow();
    void followFocus();
    void keepTheFocusOnTheRow(const QQuickItem *focused);
    Layout layout() const;
    int columns() const;
    void moveTo(int row);

    QPointer<QQuickItem> view_;
    bool enabled_ = false;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection windowConnection_;
    QMetaObject::Connection currentConnection_;
    QMetaObject::Connection focusConnection_;
};

} // namespace paginor
