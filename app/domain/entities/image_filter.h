#pragma once

#include "core/utils/value_names.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace paginor {

namespace ImageFilters {
Q_NAMESPACE

// The look applied to a rendered page; stored by value name. Known to Qt's meta-object system,
// so that screens pass and compare it as a value (the filter strip, the page editor).
enum class ImageFilter {
    original,
    enhance,
    lighten,
    noShadow,
    blackWhite,
    grayscale,
};
Q_ENUM_NS(ImageFilter)

} // namespace ImageFilters

using ImageFilter = ImageFilters::ImageFilter;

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
