#pragma once

#include "presentation/pages/document/pdf_viewer_controller.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// One page of the viewer's document, drawn centred to fit the item at the screen's pixel
// density. The picture is kept until the size or the page changes.
class PdfPageCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(paginor::PdfViewerController *controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY changed)

public:
    explicit PdfPageCanvas(QQuickItem *parent = nullptr);

    PdfViewerController *controller() const { return controller_; }
    void setController(PdfViewerController *controller);
    int page() const { return page_; }
    void setPage(int page);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QPointer<PdfViewerController> controller_;
    int page_ = 0;
    QImage picture_;
    QSize pictureFor_;
};

} // namespace paginor
