/*
 * Logs one line at info level; the fixed "%s" format keeps percent signs in the text from being
 * read as directives.
 */
#include "core/utils/console_line.h"

#include <QtGlobal>

namespace paginor {

void printConsoleLine(const QString &line)
{
    qInfo("%s", qUtf8Printable(line));
}

} // namespace paginor
