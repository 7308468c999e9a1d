/*
 * Times the document filters, the background estimate and the corner and gutter detectors on one
 * synthetic photo. The benchmarks share the full-size picture from photo(), and the detectors can
 * also take a reduced copy from resized(). Input is prepared before each timed loop, so only the
 * call under test and the release of its result are measured.
 */
#include "infrastructure/services/image/corner_detector.h"
#include "infrastructure/services/image/document_filters.h"
#include "infrastructure/services/image/gutter_detector.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

using paginor::CornerDetector;
using paginor::DocumentFilters;
using paginor::GutterDetector;

// A 4000 × 3000 photo: a sheet in perspective on a darker table, lit unevenly, with lines of
// text and some sensor noise.
const cv::Mat &photo()
{
    // Built on the first call and kept, so later benchmarks reuse the same pixels; callers must
    // not write to them.
    static const cv::Mat image = [] {
        cv::Mat page(3000, 4000, CV_8UC3, cv::Scalar(60, 70, 80));
        const std::vector<cv::Point> sheet{{520, 300}, {3480, 420}, {3650, 2760}, {380, 2600}};
        cv::fillConvexPoly(page, sheet, cv::Scalar(215, 220, 225), cv::LINE_AA);
        for (int y = 520; y < 2450; y += 70)
            cv::line(page, {700, y}, {3300, y + 40}, cv::Scalar(40, 40, 40), 6);
        cv::Mat light(page.size(), CV_32F);
        // Brightness falls linearly from 1.0 at the left edge: at x = 2000 it is 1.0 - 0.35 * 2000
        // / 4000 = 0.825.
        for (int x = 0; x < page.cols; ++x)
            light.col(x).setTo(1.0 - 0.35 * x / page.cols);
        cv::Mat lit;
        cv::Mat light3;
        // The multiplication needs as many channels in the light as in the page.
        cv::merge(std::vector<cv::Mat>{light, light, light}, light3);
        cv::multiply(page, light3, lit, 1.0, CV_8UC3);
        cv::Mat noise(page.size(), CV_8UC3);
        // Negative samples saturate to 0 in 8-bit pixels, so the noise can only brighten.
        cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(4));
        cv::add(lit, noise, lit);
        return lit;
    }();
    return image;
}

cv::Mat resized(const cv::Mat &image, cv::Size size)
{
    cv::Mat result;
    cv::resize(image, result, size, 0, 0, cv::INTER_AREA);
    return result;
}

void BM_Filter(benchmark::State &state)
{
    const auto filter = static_cast<DocumentFilters::Filter>(state.range(0));
    const cv::Mat &image = photo();
    for (auto _ : state) {
        cv::Mat result = DocumentFilters::apply(image, filter);
        benchmark::DoNotOptimize(result.data);
    }
}
// One run for each filter value from 0 to 5; a value outside that range is not timed. Real time
// also counts work OpenCV hands to other threads.
BENCHMARK(BM_Filter)->ArgName("filter")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Background(benchmark::State &state)
{
    const cv::Mat &image = photo();
    for (auto _ : state) {
        cv::Mat result = DocumentFilters::background(image);
        benchmark::DoNotOptimize(result.data);
    }
}
BENCHMARK(BM_Background)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DetectCorners(benchmark::State &state)
{
    // At 4000 this shares the photo's pixels; the other width gets a 1000 × 750 copy, made outside
    // the timing.
    const cv::Mat image = state.range(0) == 4000 ? photo() : resized(photo(), {1000, 750});
    bool found = false;
    for (auto _ : state) {
        const auto corners = CornerDetector::detect(image);
        found = corners.has_value();
        benchmark::DoNotOptimize(corners);
    }
    // Reported beside the time, because a run that finds no corners may not be comparable with one
    // that does.
    state.counters["found"] = found ? 1 : 0;
}
BENCHMARK(BM_DetectCorners)->ArgName("width")->Arg(4000)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DetectGutter(benchmark::State &state)
{
    const cv::Mat image = resized(photo(), {1600, 1200});
    double gutter = 0;
    for (auto _ : state) {
        gutter = GutterDetector::detect(image);
        benchmark::DoNotOptimize(gutter);
    }
    // The value from the last iteration, shown so that a change in the result is noticed along
    // with a change in speed.
    state.counters["gutter"] = gutter;
}
BENCHMARK(BM_DetectGutter)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
