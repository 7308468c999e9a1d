// The JPEG header reader against the decoder: whenever the decoder reads the data, the header
// reader gives the same frame size (so a photo that renders can be written into a PDF), and
// data admitted for decoding has the size its header reader reports.
#include "fuzz_input.h"

#include "infrastructure/services/image/image_admission.h"
#include "infrastructure/services/image/jpeg_markers.h"
#include "infrastructure/services/pdf/jpeg_header.h"

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>

using namespace paginor;
using paginor::fuzz::check;

namespace {

int reduced(int side)
{
    return (side + 7) / 8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool quiet = [] {
        cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
        return true;
    }();
    (void)quiet;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::optional<JpegHeader> header = JpegHeader::read(bytes);
    if (header)
        check(header->orientation >= 1 && header->orientation <= 8, "an orientation is 1 to 8");

    const std::optional<ImageAdmission::Admitted> admitted = ImageAdmission::check(bytes);
    if (admitted && admitted->format == ImageAdmission::Format::jpeg) {
        check(JpegMarkers::reachesEnd(bytes), "admitted data is whole");
        check(header && header->storedWidth == admitted->width && header->storedHeight == admitted->height,
              "admission and the header reader agree");
    }

    // Decoded at an eighth (without turning it), which costs little even for a large frame.
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return 0;
    cv::Mat image;
    try {
        const cv::Mat buffer(1, int(size), CV_8U, const_cast<std::uint8_t *>(data));
        image = cv::imdecode(buffer, cv::IMREAD_REDUCED_GRAYSCALE_8 | cv::IMREAD_IGNORE_ORIENTATION);
    } catch (const cv::Exception &) {
        return 0;
    }
    if (image.empty())
        return 0;
    check(header.has_value(), "data the decoder reads has a header");
    check(reduced(header->storedWidth) == image.cols && reduced(header->storedHeight) == image.rows,
          "the header gives the decoder's size");
    return 0;
}
