// Page ranges as the user types them, for a document whose page count is the first byte.
#include "fuzz_input.h"

#include "domain/services/page_range_parser.h"

#include <QSet>

using namespace paginor;
using paginor::fuzz::check;

namespace {

// With union_ true the result comes from parse(), whose pages must be the ascending union of its
// groups. With it false it comes from groups(), and the check stops before the round trip, since
// there pages has to be empty.
void checkResult(const PageRangeResult &result, int pageCount, bool union_)
{
    if (!result.isValid()) {
        check(result.pages.isEmpty() && result.groups.isEmpty(), "an error gives no pages");
        check(result.message.has_value(), "an error carries a message");
        return;
    }
    check(!result.groups.isEmpty(), "a valid range has a group");
    // Groups may share a page, so they are gathered in a set, where a repeat counts once.
    QSet<int> inGroups;
    for (const QList<int> &group : result.groups) {
        check(!group.isEmpty(), "no group is empty");
        for (const int page : group) {
            check(page >= 0 && page < pageCount, "every page lies in the document");
            inGroups.insert(page);
        }
    }
    if (!union_) {
        check(result.pages.isEmpty(), "groups() leaves pages empty");
        return;
    }
    // The strict comparison rules out repeats as well as disorder; the set comparison below would
    // hide both.
    for (qsizetype i = 1; i < result.pages.size(); ++i)
        check(result.pages[i - 1] < result.pages[i], "pages ascend, each once");
    check(QSet<int>(result.pages.cbegin(), result.pages.cend()) == inGroups, "pages are the union of the groups");

    // The text made of the pages reads back as the same pages.
    const PageRangeResult again = PageRangeParser::parse(PageRangeParser::format(result.pages), pageCount);
    check(again.isValid() && again.pages == result.pages, "format() reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Ranges over 0 to 255. For 0 no page can satisfy page < pageCount, so only an error result
    // passes, whatever the text.
    const int pageCount = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    checkResult(PageRangeParser::parse(text, pageCount), pageCount, true);
    checkResult(PageRangeParser::groups(text, pageCount), pageCount, false);

    // The text's first byte doubles as the group size, kept within 1 to 16: '1' is 49, and 49 % 16
    // = 1 gives n = 2.
    const int n = 1 + (size > 1 ? data[1] % 16 : 0);
    // Counts up across groups: 5 pages with n = 2 must come as 0 1, 2 3, 4, leaving next at 5. A
    // missing tail shows only in the check after the loop.
    int next = 0;
    for (const QList<int> &group : PageRangeParser::everyN(pageCount, n)) {
        check(!group.isEmpty() && group.size() <= n, "everyN groups hold 1 to n pages");
        for (const int page : group)
            check(page == next++, "everyN covers the pages in order");
    }
    check(next == pageCount, "everyN covers every page");
    return 0;
}
