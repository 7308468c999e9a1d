#pragma once

#include "domain/entities/crop_quad.h"
#include "presentation/widgets/crop/crop_editor_state.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

// The round magnifier shown near the top of the crop canvas while a corner is dragged, on the
// side away from the corner. It places itself inside its parent (the canvas box) and takes no
// input. Clip and shadow are painted, so it also draws on the software scene graph.
class CropMagnifier : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The picture magnified is the editor's; QML has no type for a QImage.
    Q_PROPERTY(paginor::CropEditorState *editorState READ editorState WRITE setEditorState NOTIFY editorStateChanged)
    Q_PROPERTY(QRectF imageRect READ imageRect WRITE setImageRect NOTIFY changed)
    // The quadrilateral to outline as [x0, y0, ... x3, y3] in unit coordinates.
    Q_PROPERTY(QVariantList quad READ quadPoints WRITE setQuadPoints NOTIFY changed)
    Q_PROPERTY(QPointF focusPoint READ focusPoint WRITE setFocusPoint NOTIFY changed)
    Q_PROPERTY(QSizeF boxSize READ boxSize WRITE setBoxSize NOTIFY changed)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY changed)
    Q_PROPERTY(double lensSize READ lensSize WRITE setLensSize NOTIFY changed)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // Undefined lets the lens pick the side away from the focus.
    Q_PROPERTY(QVariant placeOnRight READ placeOnRight WRITE setPlaceOnRight NOTIFY changed)
    Q_PROPERTY(double lensLeft READ lensLeft NOTIFY changed)

public:
    static constexpr double kZoom = 2.5;
    static constexpr double kLensSize = 100;
    static constexpr double kMargin = 12;
    // Room around the circle for the painted shadow.
    static constexpr double kShadowPad = 10;

    explicit CropMagnifier(QQuickItem *parent = nullptr);

    QImage image() const { return image_; }
    void setImage(const QImage &image);
    CropEditorState *editorState() const { return state_; }
    void setEditorState(CropEditorState *state);
    QRectF imageRect() const { return imageRect_; }
    void setImageRect(const QRectF &rect);
    const CropQuad &quad() const { return quad_; }
    void setQuad(const CropQuad &quad);
    QVariantList quadPoints() const;
    void setQuadPoints(const QVariantList &points);
    QPointF focusPoint() const { return focus_; }
    void setFocusPoint(QPointF focus);
    QSizeF boxSize() const { return boxSize_; }
    void setBoxSize(QSizeF size);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    double lensSize() const { return lensSize_; }
    void setLensSize(double size);
    double margin() const { return margin_; }
    void setMargin(double margin);
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    QVariant placeOnRight() const;
    void setPlaceOnRight(const QVariant &side);
    bool onRight() const;
    // Left edge of the circle in the canvas.
    double lensLeft() const;

    void paint(QPainter *painter) override;

signals:
    void changed();
    void editorStateChanged();

private:
    void refresh();

    QPointer<CropEditorState> state_;
    QMetaObject::Connection subscription_;
    QImage image_;
    QRectF imageRect_;
    CropQuad quad_;
    QPointF focus_;
    QSizeF boxSize_{0, 0};
    double zoom_ = kZoom;
    double lensSize_ = kLensSize;
    double margin_ = kMargin;
    QColor color_{Qt::white};
    std::optional<bool> placeOnRight_;
};

} // namespace paginor
