/*
 * Keeps the undo and redo steps in steps_ and raises version_ as they change, while a nesting
 * counter folds an edit session into one step. Callers pass in the live page list, as none is kept
 * here.
 */
#include "presentation/providers/document_history.h"

#include "domain/services/history_only_bytes.h"

namespace paginor {

void DocumentHistory::record(const Pages &pages)
{
    if (pages.isEmpty())
        return;
    if (sessionDepth_ > 0) {
        if (sessionRecorded_)
            return;
        // For begin, record, record, end, the first record stores its list and sets this flag, and
        // the second returns above.
        sessionRecorded_ = true;
    }
    steps_.record(pages);
    ++version_;
}

void DocumentHistory::dropLatest()
{
    steps_.dropLatest();
    ++version_;
}

void DocumentHistory::clear()
{
    steps_.clear();
    ++version_;
}

void DocumentHistory::reset()
{
    clear();
    sessionRecorded_ = false;
}

void DocumentHistory::beginSession()
{
    if (sessionDepth_++ == 0)
        sessionRecorded_ = false;
}

void DocumentHistory::endSession()
{
    if (sessionDepth_ == 0)
        return;
    // Only the outermost end clears the flag: at depth 2 the comparison fails and the depth
    // becomes 1.
    if (sessionDepth_-- == 1)
        sessionRecorded_ = false;
}

std::optional<DocumentHistory::Pages> DocumentHistory::undo(const Pages &live)
{
    std::optional<Pages> snapshot = steps_.undo(live);
    if (snapshot)
        ++version_;
    return snapshot;
}

std::optional<DocumentHistory::Pages> DocumentHistory::redo(const Pages &live)
{
    std::optional<Pages> snapshot = steps_.redo(live);
    if (snapshot)
        ++version_;
    return snapshot;
}

void DocumentHistory::trim(const Pages &live)
{
    const int dropped =
        steps_.trimTo([&live](const std::vector<Pages> &snapshots) { return historyOnlyBytes(snapshots, live); });
    if (dropped > 0)
        ++version_;
}

} // namespace paginor
