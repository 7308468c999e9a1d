#include "infrastructure/services/pdf/jpeg_header.h"

#include <algorithm>
#include <cstdint>

namespace paginor {
namespace {

std::uint16_t be16(const unsigned char *p) { return std::uint16_t((p[0] << 8) | p[1]); }

std::uint16_t tiff16(const unsigned char *p, bool little)
{
    return little ? std::uint16_t(p[0] | (p[1] << 8)) : be16(p);
}

std::uint32_t tiff32(const unsigned char *p, bool little)
{
    return little ? std::uint32_t(p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24))
                  : std::uint32_t((std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
}

// Orientation tag of IFD0 in an APP1 "Exif" segment; 0 when absent or malformed.
int exifOrientation(const unsigned char *seg, std::size_t len)
{
    static const unsigned char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (len < 14 || !std::equal(kExif, kExif + 6, seg))
        return 0;
    const unsigned char *tiff = seg + 6;
    const std::size_t size = len - 6;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        little = false;
    else
        return 0;
    const std::uint32_t ifd = tiff32(tiff + 4, little);
    if (ifd > size || size - ifd < 2)
        return 0;
    const std::uint16_t count = tiff16(tiff + ifd, little);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        if (entry + 12 > size)
            return 0;
        if (tiff16(tiff + entry, little) == 0x0112) {
            const int value = tiff16(tiff + entry + 8, little);
            return value >= 1 && value <= 8 ? value : 0;
        }
    }
    return 0;
}

bool isFrameMarker(unsigned char m)
{
    // SOF0-SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

} // namespace

std::optional<JpegHeader> JpegHeader::read(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;

    JpegHeader header;
    bool orientationSeen = false;
    std::size_t pos = 2;
    while (pos + 1 < size) {
        if (data[pos] != 0xFF)
            return std::nullopt;
        while (pos < size && data[pos] == 0xFF) // fill bytes
            ++pos;
        if (pos >= size)
            break;
        const unsigned char marker = data[pos++];
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        if (marker == 0xD9 || marker == 0xDA)
            break; // end of image or start of scan: no frame header follows that matters
        if (pos + 2 > size)
            break;
        const std::size_t length = be16(data + pos);
        if (length < 2 || pos + length > size)
            break;
        const unsigned char *segment = data + pos + 2;
        const std::size_t segmentLength = length - 2;
        if (marker == 0xE1 && !orientationSeen) {
            if (const int o = exifOrientation(segment, segmentLength); o != 0) {
                header.orientation = o;
                orientationSeen = true;
            }
        } else if (isFrameMarker(marker) && segmentLength >= 5) {
            header.storedHeight = be16(segment + 1);
            header.storedWidth = be16(segment + 3);
            // The EXIF segment comes before the frame header, so this is complete.
            break;
        }
        pos += length;
    }
    if (header.storedWidth <= 0)
        return std::nullopt;
    return header;
}

} // namespace paginor
