/*
 * Paints the editor state's picture into the rectangle that state reports, and schedules a repaint
 * when its image or layout signal fires.
 */
#include "presentation/widgets/crop/crop_image_layer.h"

#include "presentation/widgets/crop/crop_editor_state.h"

#include <QPainter>

namespace paginor {

CropImageLayer::CropImageLayer(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{ }

void CropImageLayer::setEditorState(CropEditorState *state)
{
    if (state_ == state)
        return;
    // Drop the old connections first, or the previous state would go on repainting this layer.
    for (const QMetaObject::Connection &c : subscriptions_)
        disconnect(c);
    subscriptions_.clear();
    state_ = state;
    if (state_) {
        subscriptions_ << connect(state_, &CropEditorState::imageChanged, this, [this] { update(); })
                       << connect(state_, &CropEditorState::layoutChanged, this, [this] { update(); });
    }
    emit editorStateChanged();
    update();
}

void CropImageLayer::paint(QPainter *painter)
{
    // state_ is a QPointer, so it reads as null once the state is destroyed.
    if (!state_ || !state_->imageReady() || state_->imageRect().isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(state_->imageRect(), state_->image());
}

} // namespace paginor
