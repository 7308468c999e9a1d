#pragma once

#include "core/utils/value_names.h"

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// Where a page came from; stored by value name.
enum class PageSource {
    nativeScanner, // a mobile document-scanner capture
    camera, // a camera photo
    gallery, // the photo gallery, or image files chosen in the desktop import
    pdf, // a rasterised page of an imported PDF
};

inline constexpr ValueNames<PageSource, 4> pageSourceNames = {{
    {PageSource::nativeScanner, u"nativeScanner"},
    {PageSource::camera, u"camera"},
    {PageSource::gallery, u"gallery"},
    {PageSource::pdf, u"pdf"},
}};

inline constexpr std::array<PageSource, 4> kPageSources = valuesOf(pageSourceNames);

QString pageSourceName(PageSource source);
// The source whose stored name is `name`; nothing for any other text.
std::optional<PageSource> pageSourceFromName(const QString &name);

// A photo (camera or gallery): its corners are detected and it gets a crop review.
constexpr bool isPhotoSource(PageSource source)
{
    return source == PageSource::camera || source == PageSource::gallery;
}

} // namespace paginor
