#pragma once

#include "domain/entities/pdf_file_info.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace paginor {

// How many parts of one split document a folder listing holds: files that carry a sequence
// number ("X (2).pdf", the older "X_2.pdf") and share the name without it form one group.
// Batch (Piedade) files never take part.
class PartCounts
{
public:
    // One pass over the listing.
    explicit PartCounts(const QList<PdfFileInfo> &files);

    // The size of the file's group; nothing for a batch file or a name without a sequence.
    std::optional<int> totalPartsFor(const PdfFileInfo &file) const;

    // The name with its sequence taken out: "X (2).pdf" and "X_2.pdf" give "X.pdf".
    static QString baseNameWithoutSequence(const QString &name);

private:
    QHash<QString, int> counts_;
};

} // namespace paginor
