#pragma once

#include "core/utils/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

// The content of the JSON side file that accompanies every generated PDF. The side file is
// the only store of a document's recognised text.
struct PdfMetadata
{
    static constexpr int formatVersion = 3;

    bool hasCover = true;
    std::optional<QList<int>> qualities; // JPEG quality of each content page
    std::optional<QString> groupId; // shared by all parts of one document
    int part = 1; // 1-based
    int parts = 1;
    std::optional<QStringList> pagesText; // recognised text of each content page
    bool isLegacy = false; // no side file, or one older than format 2

    // {"v": 3, "hasCover", "qualities" (empty list when absent), "groupId" (when present),
    // "part", "parts", "pagesText" (when present)}
    OrderedJson toJson() const;

    // Total: malformed values fall back to their defaults. No map (no side file or an
    // unreadable one), or a format below 2, gives the legacy record with `legacyHasCover`.
    static PdfMetadata fromJson(const std::optional<QJsonObject> &map, bool legacyHasCover = true);

    friend bool operator==(const PdfMetadata &, const PdfMetadata &) = default;
};

} // namespace paginor
