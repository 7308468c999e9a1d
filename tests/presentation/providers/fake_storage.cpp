/*
 * Answers storage queries from a list of file entries in memory instead of a disk. Tests fill the
 * list through addFile and name the calls that should wait or fail. Apart from getDocumentsPath,
 * the calls that answer go through enter() first, which logs the call, waits while it is held and
 * then throws if it is marked as failing. Only after that is the list read or changed, so an
 * answer reflects the state at release. The remaining calls throw a logic error.
 */
#include "fake_storage.h"

#include "domain/repositories/file_system_exception.h"
#include "domain/services/pdf_file_name_parser.h"
#include "infrastructure/services/storage/storage_service.h"

#include <QCoroFuture>
#include <QJsonArray>

#include <algorithm>
#include <stdexcept>

namespace paginor::test {

namespace {

// A fixed moment keeps file times the same on every run; a file added with 90 minutes ago is dated
// 10:30.
const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0));

// Keeps the first occurrence of each value in list order. getMonths returns that order as it is,
// while the other callers sort afterwards.
template<typename T, typename Key>
QList<T> distinct(const QList<PdfFileInfo> &files, Key key)
{
    QList<T> values;
    for (const PdfFileInfo &file : files) {
        const T value = key(file);
        if (!values.contains(value))
            values.append(value);
    }
    return values;
}

// Works on its own copy, so the stored list keeps its order. The stable sort leaves files with
// equal times in the order they were added.
QList<PdfFileInfo> newestFirst(QList<PdfFileInfo> files)
{
    std::stable_sort(files.begin(), files.end(),
                     [](const PdfFileInfo &a, const PdfFileInfo &b) { return a.modified > b.modified; });
    return files;
}

} // namespace

void FakeStorage::addFile(const QString &relativePath, int minutesAgo, qint64 size)
{
    const auto info = StorageService::fileInfoFor(pathOf(relativePath), kNow.addSecs(-60 * minutesAgo), size);
    // A path that does not parse as a filed document stops the test during set-up, instead of
    // leaving a file silently out of the lists.
    if (!info)
        throw std::invalid_argument("not a filed document path");
    files.append(*info);
}

void FakeStorage::addSideFile(const QString &relativePath, const QStringList &pagesText)
{
    // Keyed by the full path, the same key loadPdfMetadata looks up. The PDF itself need not be in
    // the list.
    sideFiles.insert(pathOf(relativePath),
                     QJsonObject{{"v", 3}, {"hasCover", true}, {"pagesText", QJsonArray::fromStringList(pagesText)}});
}

// The name must be the whole logged form, method, colon and argument. A method without an argument
// keeps its colon, as in "getLocalities:". Hold a call before it is made, since enter() looks only
// once.
void FakeStorage::hold(const QString &call)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    held_.insert(call, promise);
}

void FakeStorage::release(const QString &call)
{
    // Taking the entry out lets later calls of the same name pass at once. Releasing a name that
    // is not held does nothing.
    if (const auto promise = held_.take(call))
        promise->finish();
}

int FakeStorage::countOf(const QString &method) const
{
    // Compares only the text before the first colon, so colons inside an argument do no harm.
    return int(std::count_if(calls.begin(), calls.end(),
                             [&method](const QString &call) { return call.section(u':', 0, 0) == method; }));
}

QCoro::Task<void> FakeStorage::enter(QString method, QString argument)
{
    const QString call = method + u':' + argument;
    // Logged before any wait, so a test can see that a held call has arrived.
    calls.append(call);
    // This copy of the pointer keeps the promise alive while the call waits, even after release()
    // has taken it out of the map.
    if (const auto promise = held_.value(call)) {
        const QFuture<void> released = promise->future();
        co_await released;
    }
    // Checked after the wait, so a test may decide on failure while the call is held. An entry can
    // name one exact call or a whole method.
    if (failing.contains(call) || failing.contains(method))
        throw FileSystemException(QStringLiteral("falhou"), call);
}

// An unset filter matches everything, and a file must pass all those that are set. With none set
// the whole list comes back.
QList<PdfFileInfo> FakeStorage::matching(const std::optional<QString> &department,
                                         const std::optional<QString> &locality, const std::optional<QString> &month,
                                         const std::optional<int> &year) const
{
    QList<PdfFileInfo> found;
    for (const PdfFileInfo &file : files) {
        if ((department && file.department != *department) || (locality && file.locality != *locality)
            || (month && file.month != *month) || (year && file.year != *year))
            continue;
        found.append(file);
    }
    return found;
}

QCoro::Task<QString> FakeStorage::getDocumentsPath()
{
    co_return QStringLiteral("/docs");
}

QCoro::Task<QList<PdfFileInfo>> FakeStorage::getRecentFiles(int count)
{
    co_await enter(QStringLiteral("getRecentFiles"), QString::number(count));
    co_return newestFirst(files).mid(0, count);
}

QCoro::Task<QStringList> FakeStorage::getLocalities()
{
    co_await enter(QStringLiteral("getLocalities"), QString());
    QStringList localities = distinct<QString>(files, [](const PdfFileInfo &f) { return f.locality; });
    PdfFileNameParser::sortLocalities(localities);
    co_return localities;
}

QCoro::Task<QStringList> FakeStorage::getDepartments(QString locality)
{
    co_await enter(QStringLiteral("getDepartments"), locality);
    QStringList departments = distinct<QString>(matching(std::nullopt, locality, std::nullopt, std::nullopt),
                                                [](const PdfFileInfo &f) { return f.department; });
    departments.sort();
    co_return departments;
}

QCoro::Task<QList<int>> FakeStorage::getYears(QString department, std::optional<QString> locality)
{
    // Only the department is logged, so a hold or failure for it applies whatever the locality.
    co_await enter(QStringLiteral("getYears"), department);
    QList<int> years = distinct<int>(matching(department, locality, std::nullopt, std::nullopt),
                                     [](const PdfFileInfo &f) { return f.year; });
    // Latest year first, unlike the names, which go in ascending order.
    std::sort(years.begin(), years.end(), std::greater<int>());
    co_return years;
}

QCoro::Task<QStringList> FakeStorage::getMonths(int year, std::optional<QString> department,
                                                std::optional<QString> locality)
{
    co_await enter(QStringLiteral("getMonths"), QString::number(year));
    co_return distinct<QString>(matching(department, locality, std::nullopt, year),
                                [](const PdfFileInfo &f) { return f.month; });
}

QCoro::Task<QList<PdfFileInfo>> FakeStorage::getFiles(QString department, int year, QString month,
                                                      std::optional<QString> locality)
{
    // The month alone forms the logged argument, so the same month in another year or department
    // has the same call name.
    co_await enter(QStringLiteral("getFiles"), month);
    co_return newestFirst(matching(department, locality, month, year));
}

QCoro::Task<QList<PdfFileInfo>> FakeStorage::listFolderFiles(std::optional<QString> department,
                                                             std::optional<QString> locality,
                                                             std::optional<QString> month, std::optional<int> year)
{
    // Logs the department if there is one, otherwise the locality, otherwise nothing.
    co_await enter(QStringLiteral("listFolderFiles"), department.value_or(locality.value_or(QString())));
    // A month or year alone names no folder. Without this check, a call with no filter would match
    // every file.
    if (!department && !locality)
        co_return QList<PdfFileInfo>();
    co_return matching(department, locality, month, year);
}

QCoro::Task<std::optional<QJsonObject>> FakeStorage::loadPdfMetadata(QString pdfPath)
{
    co_await enter(QStringLiteral("loadPdfMetadata"), pdfPath);
    // A PDF without a side file is an ordinary answer of nothing, not an error.
    const auto side = sideFiles.constFind(pdfPath);
    if (side == sideFiles.constEnd())
        co_return std::nullopt;
    co_return *side;
}

QCoro::Task<void> FakeStorage::deleteFile(QString path)
{
    co_await enter(QStringLiteral("deleteFile"), path);
    files.removeIf([&path](const PdfFileInfo &file) { return file.path == path; });
}

QCoro::Task<int> FakeStorage::deleteFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                                std::optional<QString> month, std::optional<int> year)
{
    co_await enter(QStringLiteral("deleteFolderFiles"), department.value_or(locality.value_or(QString())));
    // Collected after enter() returns, so files added or removed while the call was held are taken
    // into account. The list also supplies the count that is returned.
    const QList<PdfFileInfo> doomed = matching(department, locality, month, year);
    files.removeIf([&doomed](const PdfFileInfo &file) { return doomed.contains(file); });
    co_return int(doomed.size());
}

// Not used by the home browser.
QCoro::Task<QSet<QString>> FakeStorage::listFileNames(QString)
{
    // The co_return below is never reached, but it makes this a coroutine: the exception then
    // travels in the task and surfaces when it is awaited, not at the call. The other unused
    // methods work the same way.
    throw std::logic_error("unused");
    co_return QSet<QString>();
}
QCoro::Task<qint64> FakeStorage::getDocumentsSize()
{
    co_await enter(QStringLiteral("getDocumentsSize"), QString());
    qint64 total = 0;
    for (const PdfFileInfo &file : files)
        total += file.size;
    co_return total;
}
QCoro::Task<qint64> FakeStorage::getCacheSize()
{
    co_await enter(QStringLiteral("getCacheSize"), QString());
    co_return cacheBytes;
}
QCoro::Task<qint64> FakeStorage::clearTempCache()
{
    co_await enter(QStringLiteral("clearTempCache"), QString());
    // Read before the reset so that the freed amount can be returned; a second call then frees
    // nothing.
    const qint64 freed = cacheBytes;
    cacheBytes = 0;
    co_return freed;
}
QCoro::Task<FilingFolder> FakeStorage::filingFolder(QString)
{
    throw std::logic_error("unused");
    co_return {};
}
QCoro::Task<QString> FakeStorage::savePdf(FilingFolder, QString, QByteArray)
{
    throw std::logic_error("unused");
    co_return QString();
}
QCoro::Task<void> FakeStorage::savePdfMetadata(FilingFolder, QString, OrderedJson)
{
    throw std::logic_error("unused");
    co_return;
}
QCoro::Task<QList<PdfLeftBehind>> FakeStorage::commitPdfSet(QString, QList<PdfSetPart>, QStringList, PdfSetDraft)
{
    throw std::logic_error("unused");
    co_return {};
}
QCoro::Task<bool> FakeStorage::fileExists(FilingFolder, QString)
{
    throw std::logic_error("unused");
    co_return false;
}
QCoro::Task<void> FakeStorage::clearAllFiles()
{
    throw std::logic_error("unused");
    co_return;
}
QCoro::Task<int> FakeStorage::clearStaleTempFiles()
{
    throw std::logic_error("unused");
    co_return 0;
}
QCoro::Task<QStringList> FakeStorage::savePiedadeFiles(QString, QList<PiedadeFileOutput>, std::function<bool()>)
{
    throw std::logic_error("unused");
    co_return QStringList();
}

} // namespace paginor::test
