// The editor's page picture: a 4000-px rendered page served by the page pictures at the size
// the editor shows it (decoded scaled by the reader), against decoding the whole JPEG and
// scaling it down afterwards.
#include "presentation/providers/page_image_provider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>

#include "bench_application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace paginor {
namespace {

// The editor's page area at scale 2 on a 1100 × 700 window.
const QSize kEditorSize(1100, 1400);

using bench::ensureApplication;

// A 3000 × 4000 page with text-like strokes, JPEG quality 90 as a render writes it.
const QByteArray &renderedPage()
{
    static const QByteArray bytes = [] {
        QImage page(3000, 4000, QImage::Format_RGB32);
        QPainter painter(&page);
        QLinearGradient gradient(0, 0, 3000, 4000);
        gradient.setColorAt(0, QColor(250, 248, 240));
        gradient.setColorAt(1, QColor(220, 218, 210));
        painter.fillRect(page.rect(), gradient);
        painter.setPen(QPen(QColor(30, 30, 30), 6));
        for (int y = 200; y < 3800; y += 70)
            painter.drawLine(250, y, 2750 - (y * 13 % 900), y);
        painter.end();
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "JPEG", 90);
        return encoded;
    }();
    return bytes;
}

// The editor's picture as the page pictures serve it: asked for, decoded in a worker, handed back.
QImage providerDecode(PageImageProvider &provider, const QString &request)
{
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(request, kEditorSize));
    QEventLoop loop;
    QObject::connect(response.get(), &QQuickImageResponse::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    return factory->image();
}

QImage fullDecodeThenScale()
{
    QImage full;
    full.loadFromData(renderedPage(), "JPEG");
    return full.scaled(kEditorSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString pageRequest(PageImageProvider &provider)
{
    provider.setBytes(QStringLiteral("page"), QStringLiteral("rendered"), renderedPage());
    return provider.source(QStringLiteral("page"), QStringLiteral("rendered"))
        .mid(QStringLiteral("image://pages/").size());
}

void BM_ProviderDecodeAtEditorSize(benchmark::State &state)
{
    ensureApplication();
    PageImageProvider provider;
    const QString request = pageRequest(provider);
    for (auto _ : state) {
        const QImage image = providerDecode(provider, request);
        benchmark::DoNotOptimize(image.constBits());
        state.counters["width"] = image.width();
    }
}
BENCHMARK(BM_ProviderDecodeAtEditorSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullDecodeThenScale(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state) {
        const QImage image = fullDecodeThenScale();
        benchmark::DoNotOptimize(image.constBits());
        state.counters["width"] = image.width();
    }
}
BENCHMARK(BM_FullDecodeThenScale)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both ways in turn, so that a change of the machine's load weighs on both sides alike;
// "ratio" is the provider's time over the full decode's (goal: at most 0.5).
void BM_ProviderOverFullDecode(benchmark::State &state)
{
    ensureApplication();
    PageImageProvider provider;
    const QString request = pageRequest(provider);
    double providerMs = 0;
    double fullMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const QImage served = providerDecode(provider, request);
        providerMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        const QImage scaled = fullDecodeThenScale();
        fullMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(served.constBits());
        benchmark::DoNotOptimize(scaled.constBits());
    }
    const double iterations = double(state.iterations());
    state.counters["provider_ms"] = providerMs / iterations;
    state.counters["full_ms"] = fullMs / iterations;
    state.counters["ratio"] = fullMs > 0 ? providerMs / fullMs : 0.0;
}
BENCHMARK(BM_ProviderOverFullDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
} // namespace paginor
