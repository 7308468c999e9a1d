#include "domain/entities/pdf_file_info.h"

namespace paginor {

QString PdfFileInfo::formattedSize() const
{
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = 1024 * 1024;
    // QString::number is locale-independent: the separator is always a point.
    if (size < kib) {
        return QString::number(size) + QStringLiteral(" B");
    }
    if (size < mib) {
        return QString::number(double(size) / kib, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(double(size) / mib, 'f', 1) + QStringLiteral(" MB");
}

QString PdfFileInfo::displayName() const
{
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
