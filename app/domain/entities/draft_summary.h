#pragma once

namespace paginor {

// What the home screen shows of a stored draft.
struct DraftSummary
{
    int pageCount = 0;

    friend bool operator==(const DraftSummary &, const DraftSummary &) = default;
};

} // namespace paginor
