/*
 * Turns a box in logical units into whole pixels for decoding, giving an invalid size when the
 * sides or their product cannot be used.
 */
#include "presentation/widgets/common/page_image_sizing.h"

#include <cmath>

namespace paginor {

PageImageSizing::PageImageSizing(QObject *parent)
    : QObject(parent)
{ }

QSizeF PageImageSizing::decodeSize(double maxWidth, double maxHeight, double screenWidth, double screenHeight,
                                   double devicePixelRatio, double scale)
{
    const double width = std::isinf(maxWidth) ? screenWidth : maxWidth;
    const double height = std::isinf(maxHeight) ? screenHeight : maxHeight;
    const auto usable = [](double side) { return std::isfinite(side) && side > 0; };
    if (!usable(width) || !usable(height))
        return {};
    const double factor = devicePixelRatio * scale;
    const double w = std::ceil(width * factor);
    const double h = std::ceil(height * factor);
    // Checked before the casts, since an out-of-range double to int is undefined. A side of 100.5
    // at ratio 2 and scale 1 gives 201.
    if (!usable(w) || !usable(h) || w > 1e6 || h > 1e6)
        return {};
    return QSizeF(int(w), int(h));
}

} // namespace paginor
