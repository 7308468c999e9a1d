/*
 * Turns the split dialog's text into page groups or an error message, leaving the grouping itself
 * to PageRangeParser in both modes.
 */
#include "presentation/widgets/home/split_groups.h"

#include "core/utils/white_space.h"
#include "core/utils/whole_number.h"
#include "domain/services/page_range_parser.h"

namespace paginor {

SplitGroups splitGroupsFor(SplitMode mode, const QString &text, int pageCount)
{
    if (mode == SplitMode::Ranges) {
        const PageRangeResult result = PageRangeParser::groups(text, pageCount);
        if (result.error)
            return SplitGroups{{}, result.message};
        return SplitGroups{result.groups, std::nullopt};
    }
    const std::optional<int> n = parseWholeNumber<int>(WhiteSpace::trim(text));
    // The empty case is tested before the number is read. With 5 pages, "0" and "6" both answer
    // "Informe um número de 1 a 5.".
    if (!n || *n < 1 || *n > pageCount)
        return SplitGroups{{}, QStringLiteral("Informe um número de 1 a %1.").arg(pageCount)};
    return SplitGroups{PageRangeParser::everyN(pageCount, *n), std::nullopt};
}

} // namespace paginor
