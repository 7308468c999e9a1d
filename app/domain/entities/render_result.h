#pragma once

#include <QByteArray>

namespace paginor {

// A rendered page: the page and its thumbnail as JPEG bytes, and the page's pixel size
// (not the thumbnail's).
struct RenderResult
{
    QByteArray jpeg;
    QByteArray thumbnail;
    int width = 0;
    int height = 0;

    friend bool operator==(const RenderResult &, const RenderResult &) = default;
};

} // namespace paginor
