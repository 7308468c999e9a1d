/*
 * Converts between page filters and their stored names, falling back to the original look.
 */
#include "domain/entities/image_filter.h"

namespace paginor {

QString imageFilterName(ImageFilter filter)
{
    return nameOf(imageFilterNames, filter);
}

ImageFilter ImageFilterX::fromName(const QString &name)
{
    // Tested before the table, which holds neither old name and would lead to original.
    if (name == QLatin1String("document"))
        return ImageFilter::enhance;
    if (name == QLatin1String("highContrast"))
        return ImageFilter::blackWhite;
    return valueNamed(imageFilterNames, name).value_or(ImageFilter::original);
}

} // namespace paginor
