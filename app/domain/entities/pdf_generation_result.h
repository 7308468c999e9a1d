#pragma once

#include <QByteArray>
#include <QList>

namespace paginor {

// What the PDF writer gives for one document: the bytes of each part and the number of
// content pages (cover not counted) in each, in part order. An unsplit document has one of each.
struct PdfGenerationResult
{
    QList<QByteArray> parts;
    QList<int> pageCounts;

    friend bool operator==(const PdfGenerationResult &, const PdfGenerationResult &) = default;
};

} // namespace paginor
