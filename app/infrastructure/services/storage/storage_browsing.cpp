/*
 * Answers the browsing queries by reading the folders on a background worker. Names that become
 * part of a path are checked first, then the documents path is awaited, and a closure with its own
 * copies of the arguments does the reading, filtering and sorting without touching the service
 * object. The data comes either from parsed file records, which carry locality, department, year
 * and month, or from bare subfolder names where those are enough. Folders are laid out as
 * department, year, month, and the order of each result is settled inside the closure.
 */
#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/app_date_utils.h"
#include "core/utils/background_worker.h"
#include "core/utils/path_utils.h"
#include "core/utils/whole_number.h"
#include "domain/services/pdf_file_name_parser.h"
#include "infrastructure/services/storage/filed_documents.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_paths.h"

#include <QSet>

#include <algorithm>
#include <functional>

// The documents store's listings of filed documents: recent files, localities, departments,
// years, months and the files of a folder.

namespace paginor {

using Links = StorageFiles::Links;
using storage_paths::requireFolderName;
using storage_paths::requireRelativeFolder;

namespace {

// Stable, so files with the same modification time keep the order in which they were listed.
void sortNewestFirst(QList<PdfFileInfo> &records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const PdfFileInfo &a, const PdfFileInfo &b) { return a.modified > b.modified; });
}

// Keeps the first appearance of each key in record order: keys B, A, B give B, A. Callers that
// need another order sort afterwards. T must be hashable for the set.
template<typename T, typename Key>
QList<T> distinct(const QList<PdfFileInfo> &records, Key key)
{
    QList<T> values;
    QSet<T> seen;
    for (const PdfFileInfo &record : records) {
        T value = key(record);
        if (!seen.contains(value)) {
            seen.insert(value);
            values.append(std::move(value));
        }
    }
    return values;
}

// Takes the list by value, so a temporary or moved list is filtered in place. The match is exact,
// including case.
QList<PdfFileInfo> ofLocality(QList<PdfFileInfo> records, const QString &locality)
{
    records.removeIf([&](const PdfFileInfo &record) { return record.locality != locality; });
    return records;
}

// DEZEMBRO first, JANEIRO last, names that are no month after all months.
void sortByCalendarMonth(QStringList &months)
{
    std::stable_sort(months.begin(), months.end(), [](const QString &a, const QString &b) {
        const int first = AppDateUtils::getMonthNumber(a);
        const int second = AppDateUtils::getMonthNumber(b);
        // Month number 0 marks a name that is no month. When just one of the two is 0, the other
        // goes first; when both are 0, they compare equal below and the stable sort keeps their
        // order.
        if ((first == 0) != (second == 0))
            return second == 0;
        // Higher number first: 12 comes before 1.
        return first > second;
    });
}

} // namespace

QCoro::Task<QList<PdfFileInfo>> StorageService::getRecentFiles(int count)
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, count] {
        QList<PdfFileInfo> records = filed_documents::below(documents, true, Links::follow);
        sortNewestFirst(records);
        // A negative length would make mid() return the whole list, so a negative count is raised
        // to 0 and gives an empty one.
        return records.mid(0, std::max(count, 0));
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QStringList> StorageService::getLocalities()
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents] {
        QStringList localities = distinct<QString>(filed_documents::below(documents, true, Links::follow),
                                                   [](const PdfFileInfo &record) { return record.locality; });
        // Localities have an order of their own, set by the parser, unlike departments, which are
        // sorted as plain strings.
        PdfFileNameParser::sortLocalities(localities);
        return localities;
    };
    co_return co_await runInBackground(work);
}

// The locality is only compared with the records and never joined into a path, so it needs no
// folder-name check.
QCoro::Task<QStringList> StorageService::getDepartments(QString locality)
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, locality] {
        QStringList departments =
            distinct<QString>(ofLocality(filed_documents::below(documents, true, Links::follow), locality),
                              [](const PdfFileInfo &record) { return record.department; });
        std::sort(departments.begin(), departments.end());
        return departments;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QList<int>> StorageService::getYears(QString department, std::optional<QString> locality)
{
    // The department becomes a path component below, so it is checked before any folder is read.
    requireFolderName(department, QStringLiteral("department"));
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, department, locality] {
        const QString folder = PathUtils::joinLogical(documents, department);
        QList<int> years;
        // A folder name says nothing about locality, so this filter has to go through the file
        // records. Without it the year folders' names are enough, and a year is listed even when
        // its folder holds no files.
        if (locality) {
            years = distinct<int>(ofLocality(filed_documents::below(folder, true, Links::follow), *locality),
                                  [](const PdfFileInfo &record) { return record.year; });
        } else {
            QSet<int> seen;
            for (const QString &name : StorageFiles::subfolderNames(folder)) {
                // Subfolders whose names are no whole number are passed over, and two names that
                // parse to the same number give one year.
                const auto year = parseWholeNumber<int>(name);
                if (year && !seen.contains(*year)) {
                    seen.insert(*year);
                    years.append(*year);
                }
            }
        }
        std::sort(years.begin(), years.end(), std::greater<>());
        return years;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QStringList> StorageService::getMonths(int year, std::optional<QString> department,
                                                   std::optional<QString> locality)
{
    requireFolderName(department, QStringLiteral("department"));
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, year, department, locality] {
        // With a department the year folder lies inside it; without one it is looked for directly
        // under the documents folder.
        const QString yearFolder = PathUtils::joinLogical(
            department ? PathUtils::joinLogical(documents, *department) : documents, QString::number(year));
        QStringList months;
        if (department && locality) {
            months = distinct<QString>(ofLocality(filed_documents::below(yearFolder, true, Links::follow), *locality),
                                       [](const PdfFileInfo &record) { return record.month; });
        } else {
            months = StorageFiles::subfolderNames(yearFolder);
        }
        // Both branches deliver months in listing order, so the calendar order is applied once
        // here.
        sortByCalendarMonth(months);
        return months;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QList<PdfFileInfo>> StorageService::getFiles(QString department, int year, QString month,
                                                         std::optional<QString> locality)
{
    requireFolderName(department, QStringLiteral("department"));
    requireFolderName(month, QStringLiteral("month"));
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, department, year, month, locality] {
        // For department X, year 2024 and month MAIO this is X/2024/MAIO under the documents
        // folder; the year is an int and needs no name check.
        const QString folder =
            PathUtils::joinLogical(documents, department + u'/' + QString::number(year) + u'/' + month);
        QList<PdfFileInfo> records = filed_documents::below(folder, false, Links::follow);
        // Filtering comes before sorting, so only the records that remain are ordered.
        if (locality)
            records = ofLocality(std::move(records), *locality);
        sortNewestFirst(records);
        return records;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QList<PdfFileInfo>> StorageService::listFolderFiles(std::optional<QString> department,
                                                                std::optional<QString> locality,
                                                                std::optional<QString> month, std::optional<int> year)
{
    requireFolderName(department, QStringLiteral("department"));
    requireFolderName(month, QStringLiteral("month"));
    // A month or a year alone selects nothing: without a department or a locality the answer is
    // empty, and the documents path is not even looked up.
    if (!department && !locality)
        co_return QList<PdfFileInfo>{};
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, department, locality, month, year] {
        return filed_documents::ofFolder(documents, department, locality, month, year);
    };
    co_return co_await runInBackground(work);
}

// Gives the names of files, folders and links alike, hidden ones included, spelled as on disk. A
// folder that does not exist gives an empty set.
QCoro::Task<QSet<QString>> StorageService::listFileNames(QString relativeFolder)
{
    requireRelativeFolder(relativeFolder);
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, relativeFolder] {
        const QStringList names = StorageFiles::entryNames(PathUtils::joinLogical(documents, relativeFolder));
        return QSet<QString>(names.begin(), names.end());
    };
    co_return co_await runInBackground(work);
}

} // namespace paginor
