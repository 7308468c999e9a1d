#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The size a page image is decoded at: its box times the screen's pixel density and a scale,
// so that thumbnails never hold full-resolution pixels.
class PageImageSizing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PageImageSizing(QObject *parent = nullptr);

    // An unbounded side (infinite) takes the screen's; an invalid size means full size.
    // Whole pixels, in the size type QML binds to an image's sourceSize.
    Q_INVOKABLE static QSizeF decodeSize(double maxWidth, double maxHeight, double screenWidth, double screenHeight,
                                         double devicePixelRatio, double scale);
};

} // namespace paginor
