/*
 * Paints the crop frame and the magnifier into in-memory images and probes single pixels, so it
 * checks dimming, handle opacity and lens geometry without a window. The probes are placed by
 * working out where the quad lands on the image, away from handles and outlines unless those are
 * what is tested. Colour bounds leave room for antialiasing and rounding.
 */
#include "presentation/widgets/crop/magnifier_painter.h"
#include "presentation/widgets/crop/quad_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace paginor {
namespace {

QImage canvas(QSize size, QColor fill)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

TEST(QuadPainter, DimsOutsideTheQuadOnly)
{
    QImage image = canvas(QSize(300, 240), Qt::white);
    const QuadFrame frame{CropQuad(QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.75, 0.75), QPointF(0.25, 0.75)),
                          QColor(Qt::blue), std::nullopt, std::nullopt};
    {
        // The inner scope ends painting before the pixels are read. The quad lands on x 100 to 200
        // and y 70 to 170 of the image.
        QPainter painter(&image);
        QuadPainter::paintFrame(painter, image.size(), QRectF(50, 20, 200, 200), frame);
    }
    struct Probe
    {
        QPoint at;
        int expected;
    };
    // Margin, picture outside the quad, inside the quad.
    for (const Probe probe : {Probe{{10, 10}, 140}, Probe{{290, 230}, 140}, Probe{{80, 150}, 140},
                              Probe{{150, 130}, 255}, Probe{{120, 100}, 255}}) {
        SCOPED_TRACE(testing::Message() << probe.at.x() << "," << probe.at.y());
        const QRgb pixel = image.pixel(probe.at);
        EXPECT_NEAR(qRed(pixel), probe.expected, 2);
        EXPECT_NEAR(qGreen(pixel), probe.expected, 2);
    }
    // The outline is drawn in the frame's colour: the top edge between the handles.
    const QRgb outline = image.pixel(QPoint(125, 70));
    EXPECT_GT(qBlue(outline), 200);
    EXPECT_LT(qRed(outline), 120);
}

TEST(QuadPainter, OnlyTheDraggedHandleStaysOpaque)
{
    const QuadFrame frame{CropQuad(QPointF(0.2, 0.2), QPointF(0.8, 0.2), QPointF(0.8, 0.8), QPointF(0.2, 0.8)),
                          QColor(Qt::red), 0, std::nullopt};
    QImage image = canvas(QSize(200, 200), Qt::black);
    {
        QPainter painter(&image);
        QuadPainter::paintFrame(painter, image.size(), QRectF(0, 0, 200, 200), frame);
    }
    // Inside the discs, off the outline: the active corner at full red, another one faint.
    EXPECT_GT(qRed(image.pixel(45, 45)), 240);
    EXPECT_LT(qRed(image.pixel(155, 155)), 120);
    EXPECT_GT(qRed(image.pixel(155, 155)), 60);
}

TEST(MagnifierPainter, CentresTheFocusWithBlackBeyondThePicture)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    const QRectF rect(50, 50, 200, 100);
    const MagnifierPainter painter(picture, rect, CropQuad::full(), QPointF(50, 50), 2.5, QColor(Qt::red));
    // A white start shows that the black beyond the picture is really painted and not just left
    // over.
    QImage lens = canvas(QSize(100, 100), Qt::white);
    {
        QPainter p(&lens);
        painter.paint(p, QSizeF(100, 100));
    }
    EXPECT_EQ(lens.pixel(30, 30), qRgb(0, 0, 0)) << "above and left of the picture";
    EXPECT_EQ(lens.pixel(70, 30), qRgb(0, 0, 0)) << "above the picture";
    EXPECT_EQ(lens.pixel(30, 70), qRgb(0, 0, 0)) << "left of the picture";
    // The focus sits at the lens centre (50, 50). At zoom 2.5, pixel 75 is 25 / 2.5 = 10 units
    // further on, which is (10, 10) in the picture; pixel 30 is 8 units before the focus, outside
    // it.
    EXPECT_EQ(qGreen(lens.pixel(75, 75)), 200) << "the picture's top-left corner region";
    EXPECT_EQ(qRed(lens.pixel(75, 75)), 0);
    // The outline runs from the centre along the picture's top edge.
    EXPECT_GT(qRed(lens.pixel(90, 50)), 150);

    const MagnifierPainter moved(picture, rect, CropQuad::full(), QPointF(60, 50), 2.5, QColor(Qt::red));
    EXPECT_TRUE(moved.differsFrom(painter));
    EXPECT_FALSE(painter.differsFrom(painter));
}

} // namespace
} // namespace paginor
