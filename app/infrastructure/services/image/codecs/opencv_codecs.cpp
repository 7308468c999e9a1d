// The codec module: OpenCV's image decoder and encoder, loaded by ImageCodecs at first use.
#include "infrastructure/services/image/codecs/image_codec_table.h"

#include <opencv2/imgcodecs.hpp>

namespace {

cv::Mat decode(const cv::Mat &encoded, int flags)
{
    return cv::imdecode(encoded, flags);
}

bool encode(const std::string &extension, const cv::Mat &image, std::vector<uchar> &bytes,
            const std::vector<int> &parameters)
{
    return cv::imencode(extension, image, bytes, parameters);
}

const paginor::ImageCodecTable table{decode, encode};

} // namespace

extern "C" __attribute__((visibility("default"))) const paginor::ImageCodecTable *paginor_image_codec_table()
{
    return &table;
}
