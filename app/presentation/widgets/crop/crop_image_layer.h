#pragma once

#include "presentation/widgets/crop/crop_editor_state.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The crop source stretched into its rectangle. A layer of its own, repainted only when the
// picture or its rectangle changes, never during a drag.
class CropImageLayer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(paginor::CropEditorState *editorState READ editorState WRITE setEditorState NOTIFY editorStateChanged)

public:
    explicit CropImageLayer(QQuickItem *parent = nullptr);

    CropEditorState *editorState() const { return state_; }
    void setEditorState(CropEditorState *state);
    void paint(QPainter *painter) override;

signals:
    void editorStateChanged();

private:
    QPointer<CropEditorState> state_;
    QList<QMetaObject::Connection> subscriptions_;
};

} // namespace paginor
