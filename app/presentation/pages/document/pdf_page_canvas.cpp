/*
 * Paints a page from an image kept between paints. Changing the controller or the page drops the
 * image and asks for a repaint, and paint then has the controller render it at the item's size in
 * device pixels.
 */
#include "presentation/pages/document/pdf_page_canvas.h"

#include "presentation/pages/document/pdf_viewer_controller.h"

#include <QPainter>
#include <QQuickWindow>

namespace paginor {

PdfPageCanvas::PdfPageCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{ }

void PdfPageCanvas::setController(PdfViewerController *controller)
{
    if (controller_ == controller)
        return;
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    controller_ = controller;
    picture_ = {};
    if (controller_) {
        // A page count arriving means the document opened: draw again.
        connect(controller_, &PdfViewerController::changed, this, [this] {
            // With a picture in hand, other changes of the controller need no repaint.
            if (picture_.isNull())
                update();
        });
    }
    emit changed();
    update();
}

void PdfPageCanvas::setPage(int page)
{
    if (page_ == page)
        return;
    page_ = page;
    picture_ = {};
    emit changed();
    update();
}

void PdfPageCanvas::paint(QPainter *painter)
{
    if (!controller_)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // An item of 300 by 400 at ratio 2 asks for 600 by 800 pixels.
    const QSize target = (size() * ratio).toSize();
    if (picture_.isNull() || pictureFor_ != target) {
        picture_ = controller_->renderPage(page_, target);
        pictureFor_ = target;
    }
    if (picture_.isNull())
        return;
    // Back to item units: a 600 by 700 picture at ratio 2 shows as 300 by 350, and in a 300 by 400
    // item it starts 25 below the top.
    const QSizeF shown = QSizeF(picture_.size()) / ratio;
    const QRectF frame((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(frame, picture_);
}

} // namespace paginor
