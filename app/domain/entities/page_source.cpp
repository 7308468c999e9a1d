#include "domain/entities/page_source.h"

namespace paginor {

QString pageSourceName(PageSource source)
{
    switch (source) {
    case PageSource::nativeScanner: return QStringLiteral("nativeScanner");
    case PageSource::camera: return QStringLiteral("camera");
    case PageSource::gallery: return QStringLiteral("gallery");
    case PageSource::pdf: return QStringLiteral("pdf");
    }
    return QStringLiteral("gallery");
}

std::optional<PageSource> pageSourceFromName(const QString &name)
{
    for (const PageSource source : kPageSources) {
        if (pageSourceName(source) == name)
            return source;
    }
    return std::nullopt;
}

} // namespace paginor
