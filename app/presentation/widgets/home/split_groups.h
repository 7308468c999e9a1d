#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

namespace SplitModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(SplitModes)

// How a saved PDF is cut: fixed-size groups, or ranges typed by the user (one file each).
enum class SplitMode { EveryN, Ranges };
Q_ENUM_NS(SplitMode)

} // namespace SplitModes

using SplitMode = SplitModes::SplitMode;

// Either the groups of 0-based content pages, one per new file, or the text that says why
// the input gives none.
struct SplitGroups
{
    QList<QList<int>> groups;
    std::optional<QString> error;

    bool operator==(const SplitGroups &) const = default;
};

// The split dialog's answer: the groups and whether the source PDF goes afterwards.
struct SplitRequest
{
    QList<QList<int>> groups;
    bool deleteOriginal = false;

    bool operator==(const SplitRequest &) const = default;
};

// EveryN: the text is the number of pages per file, 1 to `pageCount`; Ranges: the text is
// read by PageRangeParser::groups.
SplitGroups splitGroupsFor(SplitMode mode, const QString &text, int pageCount);

} // namespace paginor
