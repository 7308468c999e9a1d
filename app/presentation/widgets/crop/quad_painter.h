#pragma once

#include "presentation/widgets/crop/crop_editor_state.h"

#include "presentation/widgets/crop/quad_frame.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace paginor {

// The crop frame over the picture: everything outside the quadrilateral dimmed, its outline,
// and the corner and edge handles. Repainted on every frame of the crop canvas's state.
class QuadPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(paginor::CropEditorState *editorState READ editorState WRITE setEditorState NOTIFY editorStateChanged)

public:
    static constexpr double kDimOpacity = 0.45;

    explicit QuadPainter(QQuickItem *parent = nullptr);

    CropEditorState *editorState() const { return state_; }
    void setEditorState(CropEditorState *state);

    void paint(QPainter *painter) override;
    // Draws `frame` over a canvas of `canvasSize` whose picture lies in `imageRect`.
    static void paintFrame(QPainter &painter, QSizeF canvasSize, const QRectF &imageRect, const QuadFrame &frame);

signals:
    void editorStateChanged();

private:
    QPointer<CropEditorState> state_;
    QMetaObject::Connection subscription_;
};

} // namespace paginor
