#pragma once

#include <QObject>
#include <QSize>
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
    Q_INVOKABLE static QSize decodeSize(double maxWidth, double maxHeight, double screenWidth, double screenHeight,
                                        double devicePixelRatio, double scale);
};

} // namespace paginor
