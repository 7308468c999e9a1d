/*
 * Derives display values from a saved file's entry and makes the search-hit copy of it; the
 * methods leave the entry itself unchanged.
 */
#include "domain/entities/pdf_file_info.h"

#include "core/utils/byte_size.h"

namespace paginor {

QString PdfFileInfo::formattedSize() const
{
    return formatByteSize(size);
}

QString PdfFileInfo::displayName() const
{
    // Both suffixes are four characters long, so one chop serves either: "Ata.PDF" gives "Ata",
    // and "a.pdf.pdf" gives "a.pdf".
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) {
        return name.chopped(4);
    }
    return name;
}

bool PdfFileInfo::isImage() const
{
    return name.toLower().endsWith(QStringLiteral(".jpg"));
}

PdfFileInfo PdfFileInfo::withSearchHit(const QString &snippetText, int start, int end) const
{
    PdfFileInfo hit = *this;
    hit.snippet = snippetText;
    hit.matchStart = start;
    hit.matchEnd = end;
    return hit;
}

} // namespace paginor
