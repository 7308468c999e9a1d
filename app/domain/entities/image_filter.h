#pragma once

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// The look applied to a rendered page; stored by value name.
enum class ImageFilter {
    original,
    enhance,
    lighten,
    noShadow,
    blackWhite,
    grayscale,
};

inline constexpr std::array<ImageFilter, 6> kImageFilters = {
    ImageFilter::original, ImageFilter::enhance,    ImageFilter::lighten,
    ImageFilter::noShadow, ImageFilter::blackWhite, ImageFilter::grayscale};

QString imageFilterName(ImageFilter filter);

struct ImageFilterX
{
    // Lenient reading of a stored filter name: the names of earlier versions ("document",
    // "highContrast") still map to their filters; an empty or unknown name gives `original`.
    static ImageFilter fromName(const QString &name);
};

} // namespace paginor
