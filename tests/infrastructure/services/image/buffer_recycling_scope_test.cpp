#include "infrastructure/services/image/buffer_recycling_scope.h"

#include "domain/entities/page_edits.h"
#include "infrastructure/services/image/document_filters.h"
#include "infrastructure/services/image/image_pipeline_jobs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace paginor {
namespace {

// 6 MB and 4.5 MB: both above the recycling size.
const cv::Size larger(2000, 1000);
const cv::Size smaller(1500, 1000);

TEST(BufferRecyclingScopeTest, AReleasedLargeBufferServesTheNextMatrixThatFitsInIt)
{
    const BufferRecyclingScope scope;
    cv::Mat first(larger, CV_8UC3);
    const uchar *memory = first.data;
    first.release();

    cv::Mat second(smaller, CV_8UC3);
    EXPECT_EQ(second.data, memory);

    // Too large for anything kept: fresh memory, and the smaller one (still in use) untouched.
    second.setTo(cv::Scalar::all(7));
    cv::Mat third(cv::Size(3000, 2000), CV_8UC3, cv::Scalar::all(1));
    EXPECT_NE(third.data, memory);
    EXPECT_EQ(cv::countNonZero(second.reshape(1) != 7), 0);
}

TEST(BufferRecyclingScopeTest, MatricesThatOutliveTheScopeKeepTheirPixels)
{
    cv::Mat kept;
    {
        const BufferRecyclingScope scope;
        cv::Mat spare(larger, CV_8UC3, cv::Scalar::all(1));
        kept = cv::Mat(larger, CV_8UC3, cv::Scalar::all(9));
        spare.release();
    }
    // Later scopes do not hand out its memory while it is alive.
    {
        const BufferRecyclingScope scope;
        cv::Mat other(larger, CV_8UC3, cv::Scalar::all(0));
        EXPECT_NE(other.data, kept.data);
    }
    EXPECT_EQ(cv::countNonZero(kept.reshape(1) != 9), 0);
    kept.release();
}

// The render's result does not depend on which step's buffer a later step writes into: the
// same steps made one by one, with fresh matrices, give the very same bytes.
TEST(BufferRecyclingScopeTest, RenderingWithRecycledBuffersGivesTheSameBytesAsFreshOnes)
{
    cv::Mat photo(1500, 2000, CV_8UC3);
    cv::randu(photo, cv::Scalar::all(0), cv::Scalar::all(255));
    cv::GaussianBlur(photo, photo, cv::Size(0, 0), 3);
    cv::rectangle(photo, cv::Rect(300, 200, 1400, 1100), cv::Scalar(230, 235, 240), cv::FILLED);
    cv::putText(photo, "Paginor 123", cv::Point(400, 700), cv::FONT_HERSHEY_SIMPLEX, 6, cv::Scalar(20, 30, 40), 12);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(cv::imwrite(QFile::encodeName(path).toStdString(), photo));

    const CropQuad quad(QPointF(0.1, 0.05), QPointF(0.9, 0.1), QPointF(0.95, 0.9), QPointF(0.05, 0.95));
    for (const ImageFilter filter : kImageFilters) {
        for (const int rotation : {0, 90}) {
            const PageEdits edits = PageEdits(quad, std::nullopt, CropMode::custom, rotation, filter)
                                        .copyWith({.brightness = 10, .contrast = 20, .quality = 90});
            const RenderResult rendered =
                ImagePipelineJobs::render(path, edits.toJson().toQJsonValue().toObject(), 4000);

            cv::Mat page = ImagePipelineJobs::rotate(ImagePipelineJobs::read(path), rotation);
            page = ImagePipelineJobs::warp(page, quad);
            if (filter != ImageFilter::original)
                page = DocumentFilters::apply(page.clone(), filter);
            ImagePipelineJobs::adjustInPlace(page, 10, 20);
            EXPECT_EQ(rendered.jpeg, ImagePipelineJobs::encodeJpg(page, 90))
                << "filter " << static_cast<int>(filter) << ", rotation " << rotation;
        }
    }
}

} // namespace
} // namespace paginor
