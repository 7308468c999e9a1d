#include "infrastructure/services/image/jpeg_markers.h"

namespace paginor {
namespace {

bool hasNoLength(unsigned char marker)
{
    // Start and end of image, the temporary marker and the restarts stand alone.
    return marker == JpegMarkers::kStartOfImage || marker == JpegMarkers::kEndOfImage || marker == 0x01
        || (marker >= 0xD0 && marker <= 0xD7);
}

bool isRestart(unsigned char marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

} // namespace

JpegMarkers::JpegMarkers(QByteArrayView data)
    : data_(reinterpret_cast<const unsigned char *>(data.data()))
    , size_(std::size_t(data.size()))
    , startsAsJpeg_(size_ >= 2 && data_[0] == 0xFF && data_[1] == kStartOfImage)
{ }

std::optional<JpegMarkers::Segment> JpegMarkers::next()
{
    if (!startsAsJpeg_)
        return std::nullopt;
    for (;;) {
        while (pos_ < size_ && data_[pos_] != 0xFF) // stray bytes
            ++pos_;
        while (pos_ < size_ && data_[pos_] == 0xFF) // fill bytes
            ++pos_;
        if (pos_ >= size_)
            return std::nullopt;
        const unsigned char marker = data_[pos_++];
        if (marker == 0x00)
            continue; // a stuffed zero outside a scan is stray data too
        if (hasNoLength(marker))
            return Segment{marker, data_ + pos_, 0};
        if (size_ - pos_ < 2)
            return std::nullopt;
        std::size_t length = (std::size_t(data_[pos_]) << 8) | data_[pos_ + 1];
        // The decoder skips an application segment whose length is too short to hold itself
        // as an empty one and reads on after its two length bytes.
        const bool applicationSegment = marker >= 0xE0 && marker <= 0xEF;
        if (length < 2 && applicationSegment)
            length = 2;
        if (length < 2 || length > size_ - pos_)
            return std::nullopt;
        const Segment segment{marker, data_ + pos_ + 2, length - 2};
        pos_ += length;
        if (marker == kStartOfScan)
            skipScanData();
        return segment;
    }
}

void JpegMarkers::skipScanData()
{
    while (pos_ + 1 < size_) {
        if (data_[pos_] != 0xFF) {
            ++pos_;
            continue;
        }
        const unsigned char following = data_[pos_ + 1];
        if (following == 0x00 || isRestart(following)) {
            pos_ += 2;
        } else if (following == 0xFF) {
            ++pos_; // fill: the marker starts at the last 0xFF
        } else {
            return; // pos_ is at the marker that ends the scan
        }
    }
    pos_ = size_;
}

bool JpegMarkers::reachesEnd(QByteArrayView data)
{
    JpegMarkers markers(data);
    while (const std::optional<Segment> segment = markers.next()) {
        if (segment->marker == kEndOfImage)
            return true;
    }
    return false;
}

} // namespace paginor
