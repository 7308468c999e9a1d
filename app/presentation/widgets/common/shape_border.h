#pragma once

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The border a Rectangle draws, read without giving it one. Reading `border` in QML makes a
// Rectangle that has none a pen of one black pixel, which Qt 6.4 does not draw but counts as
// content: a Rectangle of no colour then gets drawn, as solid black, once the scene is laid
// out again (a resize). The focus ring reads the shape of every control it reaches through
// this, so that a list row it passed stays as it was.
//     ShapeBorder { id: outline; shape: someRectangle }   // outline.width, outline.color
class ShapeBorder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *shape READ shape WRITE setShape NOTIFY shapeChanged)
    Q_PROPERTY(qreal width READ width NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)

public:
    explicit ShapeBorder(QObject *parent = nullptr);

    QQuickItem *shape() const { return shape_; }
    void setShape(QQuickItem *shape);
    // 0 and transparent where the shape draws no border (none set, or not a Rectangle).
    qreal width() const;
    QColor color() const;

signals:
    void shapeChanged();
    void changed();

private:
    QPointer<QQuickItem> shape_;
    QMetaObject::Connection widthConnection_;
    QMetaObject::Connection colorConnection_;
};

} // namespace paginor
