/*
 * Gets a JPEG's size and orientation by walking its marker segments up to the first usable frame
 * header. The EXIF orientation is picked up on the way, and the walk gives up at the scan or the
 * end of the image.
 */
#include "infrastructure/services/pdf/jpeg_header.h"

#include "infrastructure/services/image/jpeg_markers.h"

#include <algorithm>
#include <cstdint>

namespace paginor {
namespace {

std::uint16_t be16(const unsigned char *p)
{
    return std::uint16_t((p[0] << 8) | p[1]);
}

std::uint16_t tiff16(const unsigned char *p, bool little)
{
    return little ? std::uint16_t(p[0] | (p[1] << 8)) : be16(p);
}

std::uint32_t tiff32(const unsigned char *p, bool little)
{
    // The top byte is widened before the shift, since 0x80 or more shifted by 24 would overflow a
    // signed int.
    return little ? std::uint32_t(p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24))
                  : std::uint32_t((std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
}

// Orientation tag of IFD0 in an APP1 "Exif" segment; 0 when absent or malformed.
int exifOrientation(const unsigned char *seg, std::size_t len)
{
    static const unsigned char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    // 14 bytes are the 6 of the identifier plus the 8 of the TIFF header, which makes the reads up
    // to tiff + 7 valid.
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
    // The offset comes from the file and counts from the TIFF header. Subtracting after the first
    // test cannot wrap: with size 20 and ifd 19, one byte is left and the count does not fit.
    if (ifd > size || size - ifd < 2)
        return 0;
    const std::uint16_t count = tiff16(tiff + ifd, little);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries take 12 bytes after the 2-byte count: with ifd 8, entry 2 starts at 8 + 2 + 24 =
        // 34 and its value at 42.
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

} // namespace

std::optional<JpegHeader> JpegHeader::read(const QByteArray &bytes)
{
    JpegMarkers markers(bytes);
    if (!markers.startsAsJpeg())
        return std::nullopt;

    JpegHeader header;
    bool orientationSeen = false;
    while (const std::optional<JpegMarkers::Segment> segment = markers.next()) {
        if (segment->marker == JpegMarkers::kEndOfImage || segment->marker == JpegMarkers::kStartOfScan)
            break; // no frame header that matters follows
        // APP1 also carries other data such as XMP, so the search goes on until a segment yields a
        // valid orientation.
        if (segment->marker == 0xE1 && !orientationSeen) {
            if (const int o = exifOrientation(segment->payload, segment->length); o != 0) {
                header.orientation = o;
                orientationSeen = true;
            }
        } else if (JpegMarkers::isFrame(segment->marker) && segment->length >= 5) {
            // Byte 0 is the sample precision; then 0B B8 0F A0 reads as height 3000 and width
            // 4000.
            header.storedHeight = be16(segment->payload + 1);
            header.storedWidth = be16(segment->payload + 3);
            // The EXIF segment comes before the frame header, so this is complete.
            break;
        }
    }
    if (header.storedWidth <= 0)
        return std::nullopt;
    return header;
}

} // namespace paginor
