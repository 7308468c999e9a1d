#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <optional>

namespace paginor {

// Walks the marker segments of JPEG data the way the decoder reads them: bytes that are not
// a marker between two segments are skipped (the decoder only warns about them), as are fill
// bytes before a marker, and the entropy-coded data after a start of scan runs up to the next
// marker that is not a restart.
class JpegMarkers
{
public:
    struct Segment
    {
        unsigned char marker = 0;
        // The bytes after the length field; empty for markers without one.
        const unsigned char *payload = nullptr;
        std::size_t length = 0;
    };

    static constexpr unsigned char kStartOfImage = 0xD8;
    static constexpr unsigned char kEndOfImage = 0xD9;
    static constexpr unsigned char kStartOfScan = 0xDA;

    // Start-of-frame markers SOF0 to SOF15, which hold the frame size.
    static bool isFrame(unsigned char marker)
    {
        // Without DHT (C4), JPG (C8) and DAC (CC), which share the range.
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    }

    // The walk starts after the start-of-image marker; `startsAsJpeg` tells whether it is there.
    explicit JpegMarkers(QByteArrayView data);

    bool startsAsJpeg() const { return startsAsJpeg_; }

    // The next segment, or none when the data ends first (also inside a segment or a scan).
    std::optional<Segment> next();

    // Whether the data reaches its end-of-image marker: data cut short (a photo whose file ends
    // half way) does not, though the decoder would fill the missing part with grey.
    static bool reachesEnd(QByteArrayView data);

private:
    void skipScanData();

    const unsigned char *data_;
    std::size_t size_;
    std::size_t pos_ = 2;
    bool startsAsJpeg_;
};

} // namespace paginor
