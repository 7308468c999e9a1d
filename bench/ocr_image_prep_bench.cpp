#include "infrastructure/services/text_recognition/ocr_image_prep.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

using paginor::OcrImagePrep;

// An A4 page scanned at 300 dpi as JPEG: lines of dark text strokes on off-white, with noise.
const QByteArray &scannedPage()
{
    static const QByteArray bytes = [] {
        cv::Mat page(3508, 2480, CV_8UC3, cv::Scalar(235, 238, 240));
        for (int y = 250; y < 3300; y += 80) {
            for (int x = 180; x < 2300; x += 60)
                cv::putText(page, "ab", {x, y}, cv::FONT_HERSHEY_SIMPLEX, 1.2, cv::Scalar(30, 30, 30), 3);
        }
        cv::Mat noise(page.size(), CV_8UC3);
        cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(4));
        cv::add(page, noise, page);
        std::vector<uchar> jpeg;
        cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 90});
        return QByteArray(reinterpret_cast<const char *>(jpeg.data()), qsizetype(jpeg.size()));
    }();
    return bytes;
}

// The preparation before each tesseract run, on top of the program's own time.
void BM_OcrBinarizeA4Page(benchmark::State &state)
{
    scannedPage(); // made once, outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(OcrImagePrep::binarizeSync(scannedPage()));
}
BENCHMARK(BM_OcrBinarizeA4Page)->Unit(benchmark::kMillisecond);

// Before each host recognition: this page fits, so it is only decoded to learn its size.
void BM_OcrLimitA4Page(benchmark::State &state)
{
    scannedPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(OcrImagePrep::limitSync(scannedPage()));
}
BENCHMARK(BM_OcrLimitA4Page)->Unit(benchmark::kMillisecond);

} // namespace
