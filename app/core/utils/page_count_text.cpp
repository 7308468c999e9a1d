/*
 * Picks singular or plural for a count; only 1 is singular, so 0 gives "0 páginas".
 */
#include "core/utils/page_count_text.h"

namespace paginor {

QString pageCountText(int count)
{
    return count == 1 ? QStringLiteral("1 página") : QString::number(count) + QStringLiteral(" páginas");
}

} // namespace paginor
