#include "presentation/widgets/common/shape_border.h"

#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquickrectangle_p_p.h>

namespace paginor {

namespace {

// The rectangle's pen where it has one; `border` would make one.
QQuickPen *penOf(QQuickItem *item)
{
    auto *rectangle = qobject_cast<QQuickRectangle *>(item);
    if (!rectangle)
        return nullptr;
    return static_cast<QQuickRectanglePrivate *>(QQuickItemPrivate::get(rectangle))->pen;
}

// Where the rectangle draws its pen: Qt leaves out a pen of no width or no colour.
QQuickPen *drawnPenOf(QQuickItem *item)
{
    QQuickPen *pen = penOf(item);
    return pen && pen->isValid() ? pen : nullptr;
}

} // namespace

ShapeBorder::ShapeBorder(QObject *parent)
    : QObject(parent)
{ }

void ShapeBorder::setShape(QQuickItem *shape)
{
    if (shape_ == shape)
        return;
    disconnect(widthConnection_);
    disconnect(colorConnection_);
    shape_ = shape;
    if (QQuickPen *pen = penOf(shape)) {
        widthConnection_ = connect(pen, &QQuickPen::widthChanged, this, &ShapeBorder::changed);
        colorConnection_ = connect(pen, &QQuickPen::colorChanged, this, &ShapeBorder::changed);
    }
    emit shapeChanged();
    emit changed();
}

qreal ShapeBorder::width() const
{
    const QQuickPen *pen = drawnPenOf(shape_);
    return pen ? pen->width() : 0;
}

QColor ShapeBorder::color() const
{
    const QQuickPen *pen = drawnPenOf(shape_);
    return pen ? pen->color() : QColor(Qt::transparent);
}

} // namespace paginor
