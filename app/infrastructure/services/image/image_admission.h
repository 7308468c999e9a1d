#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace paginor {

// Decides which encoded images the pixel work may hand to its decoder. The decoder picks the
// format from the content and would take many more than the program reads (TIFF, BMP, ...),
// each with headers of its own that may claim gigapixels in a small file; so only the formats
// the program imports are let through, JPEG and PNG, and only when their header gives a size
// within kMaxDecodedPixels and their data is whole (a JPEG reaches its end marker, a PNG its
// end chunk: a file cut short would decode with its missing part in grey).
class ImageAdmission
{
public:
    // Well above any camera; 250 million pixels of BGR are 750 MB.
    static constexpr std::int64_t kMaxDecodedPixels = 250'000'000;

    enum class Format { jpeg, png };

    struct Admitted
    {
        Format format;
        int width;
        int height;
    };

    // The format and size of admitted data; none for anything else.
    static std::optional<Admitted> check(QByteArrayView bytes);
};

} // namespace paginor
