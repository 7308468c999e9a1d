/*
 * Recognises JPEG or PNG by the leading bytes, then walks the markers or chunks without decoding a
 * pixel. The size found on the way is held back until the end marker or end chunk is reached, so a
 * result means both an accepted size and a complete walk. Whatever follows that end is not looked
 * at.
 */
#include "infrastructure/services/image/image_admission.h"

#include "infrastructure/services/image/jpeg_markers.h"

#include <cstring>

namespace paginor {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, from four readable bytes. The casts come before the shifts because a byte of 0x80 or
// more, promoted to int, would not fit after a shift by 24.
std::uint32_t be32(const unsigned char *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Each side is compared before multiplying, so the product stays below 6.25e16 and fits 64 bits.
// Passing the cap also means that both sides fit an int.
bool withinCap(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= ImageAdmission::kMaxDecodedPixels
        && height <= ImageAdmission::kMaxDecodedPixels && width * height <= ImageAdmission::kMaxDecodedPixels;
}

std::optional<ImageAdmission::Admitted> checkJpeg(QByteArrayView bytes)
{
    JpegMarkers markers(bytes);
    std::optional<ImageAdmission::Admitted> frame;
    while (const std::optional<JpegMarkers::Segment> segment = markers.next()) {
        if (segment->marker == JpegMarkers::kEndOfImage)
            return frame; // whole data; none when no frame came before the end
        if (segment->marker == JpegMarkers::kStartOfScan && !frame)
            return std::nullopt; // the decoder needs the frame first
        if (JpegMarkers::isFrame(segment->marker)) {
            // Payload bytes 1 to 4 are read below, hence at least five. Height comes before width,
            // high byte first: 0x0F 0xA0 is 4000.
            if (frame || segment->length < 5)
                return std::nullopt; // a second frame or a frame without a size
            const int height = (segment->payload[1] << 8) | segment->payload[2];
            const int width = (segment->payload[3] << 8) | segment->payload[4];
            if (!withinCap(width, height))
                return std::nullopt;
            frame = ImageAdmission::Admitted{ImageAdmission::Format::jpeg, width, height};
        }
    }
    return std::nullopt; // cut short
}

// The signature must already have been matched: with fewer than 8 bytes, the unsigned size - pos
// would wrap round.
std::optional<ImageAdmission::Admitted> checkPng(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = std::size_t(bytes.size());
    std::size_t pos = sizeof kPngSignature;
    std::optional<ImageAdmission::Admitted> header;
    // Twelve bytes is an empty chunk: length, type and checksum, four each.
    while (size - pos >= 12) {
        const std::uint32_t length = be32(data + pos);
        const unsigned char *type = data + pos + 4;
        // Compared with what remains rather than added to pos, so pos never passes size. With 20
        // bytes left, a chunk may hold at most 8 bytes of data.
        if (length > 0x7FFFFFFFU || length > size - pos - 12)
            return std::nullopt; // cut short or malformed
        if (!header) {
            // The header chunk must come first.
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 8)
                return std::nullopt;
            // The chunk's data starts after its length and type; the minimum of 8 checked above
            // covers both sides.
            const std::uint32_t width = be32(data + pos + 8);
            const std::uint32_t height = be32(data + pos + 12);
            if (!withinCap(width, height))
                return std::nullopt;
            header = ImageAdmission::Admitted{ImageAdmission::Format::png, int(width), int(height)};
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return header;
        }
        // A first chunk of 13 data bytes moves pos from 8 to 33.
        pos += 12 + std::size_t(length);
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageAdmission::Admitted> ImageAdmission::check(QByteArrayView bytes)
{
    // The length is tested first, so that memcmp never reads past short or empty data.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0)
        return checkJpeg(bytes);
    if (bytes.size() >= qsizetype(sizeof kPngSignature)
        && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
        return checkPng(bytes);
    return std::nullopt;
}

} // namespace paginor
