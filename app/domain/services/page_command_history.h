#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace paginor {

// Undo and redo as whole snapshots of the page list. A snapshot shares its page buffers with
// the live pages, so the history is bounded both by entry count and by the memory that only
// it keeps alive (see historyOnlyBytes).
template<typename Snapshot>
class PageCommandHistory
{
public:
    static constexpr int kMaxEntries = 20;
    // Image buffers held only by the history: 80 MiB.
    static constexpr std::int64_t kBudgetBytes = 83'886'080;

    int maxEntries() const { return kMaxEntries; }

    // Pushes the state about to be changed; the oldest entry goes beyond 20. Any redo is lost.
    void record(Snapshot snapshot)
    {
        undo_.push_back(std::move(snapshot));
        if (undo_.size() > static_cast<std::size_t>(kMaxEntries)) {
            undo_.erase(undo_.begin());
        }
        redo_.clear();
    }

    // The state to go back to, with `current` kept for redo; nothing when there is none.
    std::optional<Snapshot> undo(Snapshot current) { return step(undo_, redo_, std::move(current)); }

    // The mirror of undo. The entry limit is applied by record only.
    std::optional<Snapshot> redo(Snapshot current) { return step(redo_, undo_, std::move(current)); }

    // Takes back the latest record, for a change called off before it counted. Any redo stays lost.
    void dropLatest()
    {
        if (!undo_.empty()) {
            undo_.pop_back();
        }
    }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // Oldest first.
    const std::vector<Snapshot> &undoStack() const { return undo_; }
    // The last element is the next redo; the first is the one furthest ahead.
    const std::vector<Snapshot> &redoStack() const { return redo_; }

    void clear()
    {
        undo_.clear();
        redo_.clear();
    }

    // Drops snapshots, the oldest undo first and then the redo furthest ahead, until
    // `measure` of all of them (undo stack then redo stack) is within the budget. Gives the
    // number dropped. The measure is taken afresh after each drop: what a snapshot frees
    // depends on what the others still share.
    // clang-format 14 breaks a requires clause apart.
    // clang-format off
    template<typename Measure>
        requires std::invocable<Measure &, const std::vector<Snapshot> &>
    int trimTo(Measure &&measure)
    // clang-format on
    {
        int dropped = 0;
        while (!undo_.empty() || !redo_.empty()) {
            std::vector<Snapshot> all;
            all.reserve(undo_.size() + redo_.size());
            all.insert(all.end(), undo_.begin(), undo_.end());
            all.insert(all.end(), redo_.begin(), redo_.end());
            if (static_cast<std::int64_t>(measure(std::as_const(all))) <= kBudgetBytes) {
                break;
            }
            if (!undo_.empty()) {
                undo_.erase(undo_.begin());
            } else {
                redo_.erase(redo_.begin());
            }
            ++dropped;
        }
        return dropped;
    }

private:
    static std::optional<Snapshot> step(std::vector<Snapshot> &from, std::vector<Snapshot> &to, Snapshot current)
    {
        if (from.empty()) {
            return std::nullopt;
        }
        to.push_back(std::move(current));
        Snapshot snapshot = std::move(from.back());
        from.pop_back();
        return snapshot;
    }

    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
};

} // namespace paginor
