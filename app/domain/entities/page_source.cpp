/*
 * Converts a page source to its stored name and back through the shared pageSourceNames table.
 */
#include "domain/entities/page_source.h"

namespace paginor {

QString pageSourceName(PageSource source)
{
    return nameOf(pageSourceNames, source);
}

std::optional<PageSource> pageSourceFromName(const QString &name)
{
    return valueNamed(pageSourceNames, name);
}

} // namespace paginor
