/*
 * Turns the PDF and JPEG files below a folder into records and narrows them by department,
 * locality, month and year. ofFolder builds the narrowest starting folder its criteria allow, has
 * below walk it, then filters the records. The walk is asked to raise listing errors, not to skip
 * them.
 */
#include "infrastructure/services/storage/filed_documents.h"

#include "core/utils/path_utils.h"
#include "infrastructure/services/storage/storage_paths.h"
#include "infrastructure/services/storage/storage_service.h"

namespace paginor::filed_documents {

using Links = StorageFiles::Links;
using ListingErrors = StorageFiles::ListingErrors;
using storage_paths::jpgExtension;
using storage_paths::pdfExtension;

QList<PdfFileInfo> below(const QString &root, bool recursive, Links links)
{
    QList<PdfFileInfo> records;
    StorageFiles::walkFiles(root, recursive, links, ListingErrors::raise, [&](const StorageFiles::FileEntry &entry) {
        const bool isPdf = entry.path.endsWith(pdfExtension);
        if (!isPdf && !entry.path.endsWith(jpgExtension))
            return;
        auto record = StorageService::fileInfoFor(entry.path, entry.modified, entry.size);
        // A file that yields no record is dropped, and a JPEG also needs its record marked as
        // Piedade.
        if (record && (isPdf || record->isPiedade))
            records.append(std::move(*record));
    });
    return records;
}

QList<PdfFileInfo> ofFolder(const QString &documents, const std::optional<QString> &department,
                            const std::optional<QString> &locality, const std::optional<QString> &month,
                            const std::optional<int> &year)
{
    if (!department && !locality)
        return {};
    QString folder = documents;
    if (department) {
        folder = PathUtils::joinLogical(folder, *department);
        // Folders nest as department, year, month, so a month without a year cannot narrow the
        // path: department "A" with month "03" walks all of "A" and leaves the month to the
        // filter.
        if (year) {
            folder = PathUtils::joinLogical(folder, QString::number(*year));
            if (month)
                folder = PathUtils::joinLogical(folder, *month);
        }
    }
    QList<PdfFileInfo> records = below(folder, true, Links::noFollow);
    // Locality is never part of the path, so it is matched only here; given alone, it means
    // walking the whole documents folder.
    records.removeIf([&](const PdfFileInfo &record) {
        return (locality && record.locality != *locality) || (department && record.department != *department)
            || (year && record.year != *year) || (month && record.month != *month);
    });
    return records;
}

} // namespace paginor::filed_documents
