#include "domain/entities/image_filter.h"

namespace paginor {

QString imageFilterName(ImageFilter filter)
{
    switch (filter) {
    case ImageFilter::original: return QStringLiteral("original");
    case ImageFilter::enhance: return QStringLiteral("enhance");
    case ImageFilter::lighten: return QStringLiteral("lighten");
    case ImageFilter::noShadow: return QStringLiteral("noShadow");
    case ImageFilter::blackWhite: return QStringLiteral("blackWhite");
    case ImageFilter::grayscale: return QStringLiteral("grayscale");
    }
    return QStringLiteral("original");
}

ImageFilter ImageFilterX::fromName(const QString &name)
{
    if (name == QLatin1String("document"))
        return ImageFilter::enhance;
    if (name == QLatin1String("highContrast"))
        return ImageFilter::blackWhite;
    for (const ImageFilter filter : kImageFilters) {
        if (imageFilterName(filter) == name)
            return filter;
    }
    return ImageFilter::original;
}

} // namespace paginor
