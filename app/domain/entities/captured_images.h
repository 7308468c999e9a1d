#pragma once

#include "domain/entities/page_source.h"

#include <QStringList>

namespace paginor {

// One capture's answer: the image paths in capture order (never empty) and where they came
// from (nativeScanner, camera or gallery; chosen image files count as gallery).
struct CapturedImages
{
    QStringList paths;
    PageSource source = PageSource::gallery;

    friend bool operator==(const CapturedImages &, const CapturedImages &) = default;
};

} // namespace paginor
