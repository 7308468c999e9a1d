#pragma once

#include "domain/entities/document_page.h"

#include <QByteArray>

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <unordered_set>

namespace paginor {

// clang-format 14 breaks concept definitions apart.
// clang-format off
template<typename Pages>
concept PageRange = std::ranges::input_range<const Pages>
    && std::convertible_to<std::ranges::range_reference_t<const Pages>, const DocumentPage &>;

template<typename Snapshots>
concept SnapshotRange = std::ranges::input_range<const Snapshots>
    && PageRange<std::remove_cvref_t<std::ranges::range_reference_t<const Snapshots>>>;
// clang-format on

// Bytes of rendered images and thumbnails that the snapshots keep alive and the live pages
// do not. Buffers are told apart by identity, not content: pages copied into a snapshot
// share their buffer with the live page until it is re-rendered, so a shared buffer costs
// the history nothing, and one buffer held by several snapshots is counted once.
template<SnapshotRange Snapshots, PageRange Pages>
std::int64_t historyOnlyBytes(const Snapshots &snapshots, const Pages &livePages)
{
    std::unordered_set<const char *> seen;
    const auto note = [&seen](const std::optional<QByteArray> &bytes) {
        return bytes && seen.insert(bytes->constData()).second;
    };
    for (const DocumentPage &page : livePages) {
        note(page.imageBytes());
        note(page.thumbnailBytes());
    }
    std::int64_t total = 0;
    for (const auto &snapshot : snapshots) {
        for (const DocumentPage &page : snapshot) {
            for (const std::optional<QByteArray> *bytes : {&page.imageBytes(), &page.thumbnailBytes()}) {
                if (note(*bytes)) {
                    total += (*bytes)->size();
                }
            }
        }
    }
    return total;
}

} // namespace paginor
