#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace paginor {

// One saved file as the home screen lists it; a content-search hit is a copy with the
// snippet and its match range set (see withSearchHit).
struct PdfFileInfo
{
    QString path; // absolute
    QString name; // with extension
    QString department; // the department folder's name
    int year = 0;
    QString month; // the month folder's name as written on disk
    QDateTime modified;
    qint64 size = 0; // bytes
    QString locality;
    bool isPiedade = false;
    std::optional<QString> snippet;
    int matchStart = 0; // range of the hit inside the snippet; 0 without one
    int matchEnd = 0;

    // "512 B", "1.5 KB", "2.0 MB" (binary units, one decimal, always a decimal point).
    QString formattedSize() const;
    // The name without a final ".pdf" or ".jpg", in any case.
    QString displayName() const;
    bool isImage() const;

    PdfFileInfo withSearchHit(const QString &snippetText, int start, int end) const;

    friend bool operator==(const PdfFileInfo &, const PdfFileInfo &) = default;
};

} // namespace paginor
