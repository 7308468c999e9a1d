#pragma once

#include "core/utils/value_names.h"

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

inline constexpr ValueNames<ImageFilter, 6> imageFilterNames = {{
    {ImageFilter::original, u"original"},
    {ImageFilter::enhance, u"enhance"},
    {ImageFilter::lighten, u"lighten"},
    {ImageFilter::noShadow, u"noShadow"},
    {ImageFilter::blackWhite, u"blackWhite"},
    {ImageFilter::grayscale, u"grayscale"},
}};

inline constexpr std::array<ImageFilter, 6> kImageFilters = valuesOf(imageFilterNames);

QString imageFilterName(ImageFilter filter);

struct ImageFilterX
{
    // Lenient reading of a stored filter name: the names of earlier versions ("document",
    // "highContrast") still map to their filters; an empty or unknown name gives `original`.
    static ImageFilter fromName(const QString &name);
};

} // namespace paginor
