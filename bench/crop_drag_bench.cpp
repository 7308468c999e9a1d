/*
 * Measures what a corner drag costs per step on a software-painted canvas, next to the cost of
 * drawing the picture underneath. Both benchmarks share one generated picture and fit it into the
 * same canvas box. The drag benchmark feeds small moves to a controller and paints the frame and
 * the lens from the state it then reports, while the other repaints the picture alone.
 */
#include "presentation/widgets/crop/crop_editor_controller.h"
#include "presentation/widgets/crop/crop_editor_state.h"
#include "presentation/widgets/crop/magnifier_painter.h"
#include "presentation/widgets/crop/quad_painter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using paginor::CropEditorController;
using paginor::CropEditorState;
using paginor::CropMode;
using paginor::CropQuad;
using paginor::MagnifierPainter;
using paginor::QuadFrame;
using paginor::QuadPainter;

// The crop canvas of a 1100 × 760 window showing a 1600 × 1200 crop source.
const QSizeF kBox(1100, 760);

const QImage &cropSource()
{
    // Painted once, at the first call. Both benchmarks make that call before their timed loop, so
    // the painting is never measured.
    static const QImage image = [] {
        QImage source(1600, 1200, QImage::Format_RGB32);
        QPainter painter(&source);
        QLinearGradient gradient(0, 0, 1600, 1200);
        gradient.setColorAt(0, QColor(60, 70, 80));
        gradient.setColorAt(1, QColor(215, 220, 225));
        painter.fillRect(source.rect(), gradient);
        painter.setPen(QPen(Qt::black, 4));
        for (int y = 100; y < 1200; y += 60)
            painter.drawLine(200, y, 1400, y + 30);
        return source;
    }();
    return image;
}

// One step of a corner drag: the controller moves the corner, then the frame and the lens are
// painted as the canvas would.
void BM_CropDragStep(benchmark::State &state)
{
    const QRectF rect = CropEditorState::fitRect(QSizeF(cropSource().size()), kBox);
    CropEditorController controller(
        CropQuad(QPointF(0.1, 0.1), QPointF(0.9, 0.12), QPointF(0.88, 0.9), QPointF(0.12, 0.88)), std::nullopt,
        CropMode::automatic);
    controller.setDisplaySize(rect.size());
    // The press lands on the quad's first corner, (0.1, 0.1), turned into display pixels; the
    // display size is therefore set first. The drag is never ended, so the loop can read the
    // active point.
    controller.startDrag(QPointF(0.1 * rect.width(), 0.1 * rect.height()));
    QImage frameLayer(kBox.toSize(), QImage::Format_ARGB32_Premultiplied);
    QImage lensLayer(100, 100, QImage::Format_ARGB32_Premultiplied);
    double direction = 1;
    int steps = 0;
    for (auto _ : state) {
        // Turning back every 50 steps keeps the drag bounded: steps 1 to 49 add up to +49 across,
        // steps 50 to 99 bring the sum to -1, and step 100 turns again.
        if (++steps % 50 == 0)
            direction = -direction;
        controller.updateDrag(QPointF(direction, direction * 0.5));

        const QuadFrame frame{controller.quad(), QColor(30, 107, 82), controller.activeCorner(),
                              controller.activeEdge()};
        frameLayer.fill(Qt::transparent);
        {
            QPainter painter(&frameLayer);
            QuadPainter::paintFrame(painter, kBox, rect, frame);
        }
        const QPointF point = *controller.activePoint();
        // The active point is a fraction of the picture, so it is scaled by the fitted rectangle
        // and shifted by its corner to give canvas coordinates.
        const QPointF focus(rect.left() + point.x() * rect.width(), rect.top() + point.y() * rect.height());
        {
            QPainter painter(&lensLayer);
            MagnifierPainter(cropSource(), rect, controller.quad(), focus, 2.5, frame.color)
                .paint(painter, QSizeF(100, 100));
        }
        benchmark::DoNotOptimize(frameLayer.constBits());
        benchmark::DoNotOptimize(lensLayer.constBits());
    }
}
BENCHMARK(BM_CropDragStep)->Unit(benchmark::kMillisecond);

// For comparison: one draw of the crop source into its rectangle (the picture's own layer,
// repainted only when the picture or its rectangle changes).
void BM_CropSourceDraw(benchmark::State &state)
{
    const QRectF rect = CropEditorState::fitRect(QSizeF(cropSource().size()), kBox);
    QImage layer(kBox.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect, cropSource());
        // Painting is finished before the layer's bytes are read, as the painter would otherwise
        // live to the end of the iteration.
        painter.end();
        benchmark::DoNotOptimize(layer.constBits());
    }
}
BENCHMARK(BM_CropSourceDraw)->Unit(benchmark::kMillisecond);

} // namespace
