/*
 * Joins the prefix to one of two fixed sample names, each of which begins with the space that
 * separates it from the prefix.
 */
#include "domain/services/file_name_example.h"

#include "domain/repositories/preference_table.h"

namespace paginor {

QString fileNameExample(const QString &prefix, bool naturalName)
{
    const QString shown = prefix.isEmpty() ? preference::defaultFilePrefix() : prefix;
    return shown
        + (naturalName ? QStringLiteral(" 00-0000 Tesouraria Balancete Março 2026.pdf")
                       : QStringLiteral(" 00-0000 TESOURARIA BALANCETE MARCO 2026.pdf"));
}

} // namespace paginor
