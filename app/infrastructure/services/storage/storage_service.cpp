#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/app_date_utils.h"
#include "core/utils/app_temp_dir.h"
#include "core/utils/background_worker.h"
#include "core/utils/path_utils.h"
#include "domain/entities/argument_error.h"
#include "domain/entities/home_folder.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/services/pdf_file_name_parser.h"
#include "domain/services/piedade_naming.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/documents_folder.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>

namespace paginor {
namespace {

using Links = StorageFiles::Links;
using ListingErrors = StorageFiles::ListingErrors;
using Kind = StorageFiles::Kind;

const QString pdfExtension = QStringLiteral(".pdf");
const QString jpgExtension = QStringLiteral(".jpg");
const QString tempSuffix = QStringLiteral(".tmp");

// A single folder or file name that cannot lead anywhere else.
bool isSafeComponent(const QString &name)
{
    return name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/')
           && !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

void requireFileName(const QString &name)
{
    if (name.isEmpty() || !isSafeComponent(name))
        throw ArgumentError(QStringLiteral("Nome de arquivo inválido."), QStringLiteral("fileName"));
}

void requireFolderName(const std::optional<QString> &name, const QString &argument)
{
    if (name && !isSafeComponent(*name))
        throw ArgumentError(QStringLiteral("Pasta inválida."), argument);
}

// A "/"-separated folder below the documents folder: no "..", ".", "\" or NUL on the way.
void requireRelativeFolder(const QString &relativeFolder)
{
    for (const QString &name : relativeFolder.split(u'/', Qt::SkipEmptyParts)) {
        if (!isSafeComponent(name))
            throw ArgumentError(QStringLiteral("Pasta inválida."), QStringLiteral("relativeFolder"));
    }
}

std::optional<int> parseWholeNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The path, normalised, when it lies inside the documents folder both by its text and on
// disk: the folder that holds it must resolve to the documents folder or below, so that a
// link to a folder elsewhere never lets a delete or a replacing rename out.
QString requireInside(const QString &path, const QString &documents)
{
    const QString normal = PathUtils::normalize(path);
    const auto outside = [&path] {
        return FileSystemException(QStringLiteral("O caminho está fora da pasta de documentos."), path);
    };
    if (!PathUtils::relativeTo(normal, documents))
        throw outside();
    const QString realParent = QFileInfo(StorageFiles::parentOf(normal)).canonicalFilePath();
    if (realParent.isEmpty())
        return normal; // nothing there yet: nothing to reach through
    const QString realDocuments = QFileInfo(documents).canonicalFilePath();
    if (realParent != realDocuments && !PathUtils::relativeTo(realParent, realDocuments))
        throw outside();
    return normal;
}

// The filed documents below a folder: PDFs, and the Piedade folder's JPEGs.
QList<PdfFileInfo> filedFiles(const QString &root, bool recursive, Links links)
{
    QList<PdfFileInfo> records;
    StorageFiles::walkFiles(root, recursive, links, ListingErrors::raise, [&](const StorageFiles::FileEntry &entry) {
        const bool isPdf = entry.path.endsWith(pdfExtension);
        if (!isPdf && !entry.path.endsWith(jpgExtension))
            return;
        auto record = StorageService::fileInfoFor(entry.path, entry.modified, entry.size);
        if (record && (isPdf || record->isPiedade))
            records.append(std::move(*record));
    });
    return records;
}

void sortNewestFirst(QList<PdfFileInfo> &records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const PdfFileInfo &a, const PdfFileInfo &b) { return a.modified > b.modified; });
}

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
        if ((first == 0) != (second == 0))
            return second == 0;
        return first > second;
    });
}

QList<PdfFileInfo> folderFiles(const QString &documents, const std::optional<QString> &department,
                               const std::optional<QString> &locality, const std::optional<QString> &month,
                               const std::optional<int> &year)
{
    if (!department && !locality)
        return {};
    QString folder = documents;
    if (department) {
        folder = PathUtils::joinLogical(folder, *department);
        if (year) {
            folder = PathUtils::joinLogical(folder, QString::number(*year));
            if (month)
                folder = PathUtils::joinLogical(folder, *month);
        }
    }
    QList<PdfFileInfo> records = filedFiles(folder, true, Links::noFollow);
    records.removeIf([&](const PdfFileInfo &record) {
        return (locality && record.locality != *locality) || (department && record.department != *department)
               || (year && record.year != *year) || (month && record.month != *month);
    });
    return records;
}

// Deletes a file inside the documents folder and its side file; links are deleted as links.
void deleteInside(const QString &path, const QString &documents)
{
    const QString normal = requireInside(path, documents);
    const auto sideFile = StorageService::metadataPathFor(normal);
    // A temporary's side file goes first: a pending side file whose PDF temporary is gone then
    // always means a commit under way, which the start-up sweep completes.
    if (sideFile && normal.endsWith(tempSuffix))
        StorageFiles::removeFile(*sideFile);
    StorageFiles::removeFile(normal);
    if (sideFile)
        StorageFiles::removeFile(*sideFile);
}

void removeQuietly(const QStringList &paths)
{
    for (const QString &path : paths) {
        try {
            StorageFiles::removeFile(path);
        } catch (const FileSystemException &) {
        }
    }
}

const QStringList &staleSuffixes()
{
    static const QStringList suffixes = {QStringLiteral(".pdf.tmp"), QStringLiteral(".jpg.tmp"),
                                         QStringLiteral(".tmp.meta.json")};
    return suffixes;
}

// The filed PDF that a pending side file (the side file of "<pdf>.tmp") belongs to, when the
// commit that moved the PDF into place was stopped before the side file followed: the PDF's
// temporary is gone and exactly one filed PDF of the folder has that pending side file.
std::optional<QString> committedPdfOf(const QString &pendingSideFile, const QSet<QString> &names)
{
    std::optional<QString> found;
    for (const QString &name : names) {
        const auto side = StorageService::metadataPathFor(name);
        if (side && name.endsWith(tempSuffix) && *side == pendingSideFile)
            return std::nullopt; // its temporary is still there: the commit never began
        if (name.endsWith(tempSuffix) || !side)
            continue;
        if (*StorageService::metadataPathFor(name + tempSuffix) == pendingSideFile) {
            if (found)
                return std::nullopt;
            found = name;
        }
    }
    return found;
}

// One folder of the start-up sweep: interrupted commits are completed, then the temporaries
// are deleted. Gives the number of files deleted.
int sweepFolder(const QString &folder, const QSet<QString> &names)
{
    int deleted = 0;
    QStringList stale;
    for (const QString &name : names) {
        if (std::none_of(staleSuffixes().begin(), staleSuffixes().end(),
                         [&name](const QString &suffix) { return name.endsWith(suffix); }))
            continue;
        const std::optional<QString> pdf = name.endsWith(QStringLiteral(".tmp.meta.json"))
                                               ? committedPdfOf(name, names)
                                               : std::nullopt;
        if (!pdf) {
            stale.append(name);
            continue;
        }
        try {
            StorageFiles::replace(PathUtils::joinLogical(folder, name),
                                  *StorageService::metadataPathFor(PathUtils::joinLogical(folder, *pdf)));
        } catch (const FileSystemException &) {
        }
    }
    for (const QString &name : stale) {
        try {
            if (StorageFiles::removeFile(PathUtils::joinLogical(folder, name)))
                ++deleted;
        } catch (const FileSystemException &) {
        }
    }
    return deleted;
}

} // namespace

StorageService::StorageService(PreferencesService &preferences, BackupExclusionRepository &backupExclusion,
                               DocumentsRootLocator locator)
    : preferences_(preferences), backupExclusion_(backupExclusion), locator_(std::move(locator))
{
}

std::optional<PdfFileInfo> StorageService::fileInfoFor(const QString &path, const QDateTime &modified, qint64 size)
{
    const QStringList parts = PathContext::host().split(path);
    const qsizetype count = parts.size();
    if (count < 4)
        return std::nullopt;
    const QString &name = parts[count - 1];
    const QString &month = parts[count - 2];
    const QString &department = parts[count - 4];
    const auto year = parseWholeNumber(parts[count - 3]);
    if (!year)
        return std::nullopt;

    PdfFileInfo info;
    info.path = path;
    info.name = name;
    info.department = department;
    info.year = *year;
    info.month = month;
    info.modified = modified;
    info.size = size;
    info.isPiedade = department == PiedadeNaming::folderName()
                     && (name.endsWith(jpgExtension) || PiedadeNaming::isFileName(name));
    info.locality = info.isPiedade ? HomeFolder::rootLabel : PdfFileNameParser::extractLocality(name, department);
    return info;
}

std::optional<QString> StorageService::metadataPathFor(const QString &path)
{
    const PathContext context = PathContext::host();
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !context.isSeparator(path[nameStart - 1]))
        --nameStart;
    const QString name = path.mid(nameStart);
    // Only the last ".pdf" comes out, so A.pdf.x.pdf and A.x.pdf keep side files of their own.
    const qsizetype extension = name.lastIndexOf(pdfExtension);
    if (extension < 0)
        return std::nullopt;
    return path.left(nameStart) + name.left(extension) + name.mid(extension + pdfExtension.size())
           + QStringLiteral(".meta.json");
}

QCoro::Task<void> StorageService::copyDirectory(QString source, QString target)
{
    const auto work = [source, target] { StorageFiles::copyTree(source, target); };
    co_await runInBackground(work);
}

QStringList StorageService::cacheFolders()
{
    return {AppTempDir::root(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

QCoro::Task<QString> StorageService::getDocumentsPath()
{
    const QString parent = co_await locator_.parentDirectory();
    const auto work = [parent] { return DocumentsFolder::ensure(parent); };
    co_return co_await runInBackground(work);
}

QCoro::Task<QList<PdfFileInfo>> StorageService::getRecentFiles(int count)
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, count] {
        QList<PdfFileInfo> records = filedFiles(documents, true, Links::follow);
        sortNewestFirst(records);
        return records.mid(0, std::max(count, 0));
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QStringList> StorageService::getLocalities()
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents] {
        QStringList localities = distinct<QString>(filedFiles(documents, true, Links::follow),
                                                   [](const PdfFileInfo &record) { return record.locality; });
        PdfFileNameParser::sortLocalities(localities);
        return localities;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QStringList> StorageService::getDepartments(QString locality)
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, locality] {
        QStringList departments = distinct<QString>(ofLocality(filedFiles(documents, true, Links::follow), locality),
                                                    [](const PdfFileInfo &record) { return record.department; });
        std::sort(departments.begin(), departments.end());
        return departments;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QList<int>> StorageService::getYears(QString department, std::optional<QString> locality)
{
    requireFolderName(department, QStringLiteral("department"));
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, department, locality] {
        const QString folder = PathUtils::joinLogical(documents, department);
        QList<int> years;
        if (locality) {
            years = distinct<int>(ofLocality(filedFiles(folder, true, Links::follow), *locality),
                                  [](const PdfFileInfo &record) { return record.year; });
        } else {
            QSet<int> seen;
            for (const QString &name : StorageFiles::subfolderNames(folder)) {
                const auto year = parseWholeNumber(name);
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
        const QString yearFolder = PathUtils::joinLogical(department ? PathUtils::joinLogical(documents, *department)
                                                                     : documents,
                                                          QString::number(year));
        QStringList months;
        if (department && locality) {
            months = distinct<QString>(ofLocality(filedFiles(yearFolder, true, Links::follow), *locality),
                                       [](const PdfFileInfo &record) { return record.month; });
        } else {
            months = StorageFiles::subfolderNames(yearFolder);
        }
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
        const QString folder = PathUtils::joinLogical(
            documents, department + u'/' + QString::number(year) + u'/' + month);
        QList<PdfFileInfo> records = filedFiles(folder, false, Links::follow);
        if (locality)
            records = ofLocality(std::move(records), *locality);
        sortNewestFirst(records);
        return records;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QList<PdfFileInfo>> StorageService::listFolderFiles(std::optional<QString> department,
                                                                std::optional<QString> locality,
                                                                std::optional<QString> month,
                                                                std::optional<int> year)
{
    requireFolderName(department, QStringLiteral("department"));
    requireFolderName(month, QStringLiteral("month"));
    if (!department && !locality)
        co_return QList<PdfFileInfo>{};
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, department, locality, month, year] {
        return folderFiles(documents, department, locality, month, year);
    };
    co_return co_await runInBackground(work);
}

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

QCoro::Task<qint64> StorageService::getDocumentsSize()
{
    QString documents;
    try {
        documents = co_await getDocumentsPath();
    } catch (...) {
        co_return 0;
    }
    const auto work = [documents] {
        qint64 total = 0;
        try {
            StorageFiles::walkFiles(documents, true, Links::follow, ListingErrors::raise,
                                    [&total](const StorageFiles::FileEntry &entry) { total += entry.size; });
        } catch (...) {
        }
        return total;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<qint64> StorageService::getCacheSize()
{
    const auto work = [] {
        qint64 total = 0;
        try {
            for (const QString &folder : cacheFolders()) {
                StorageFiles::walkFiles(folder, true, Links::noFollow, ListingErrors::raise,
                                        [&total](const StorageFiles::FileEntry &entry) { total += entry.size; });
            }
        } catch (...) {
        }
        return total;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<qint64> StorageService::clearTempCache()
{
    const auto work = [] {
        qint64 freed = 0;
        try {
            for (const QString &folder : cacheFolders()) {
                // Links are not listed, so nothing outside the folders is reached.
                StorageFiles::walkFiles(folder, true, Links::noFollow, ListingErrors::raise,
                                        [&freed](const StorageFiles::FileEntry &entry) {
                                            // A living run's lock keeps its folder from the start-up sweep.
                                            if (AppTempDir::isRunLock(entry.path))
                                                return;
                                            try {
                                                if (StorageFiles::removeFile(entry.path))
                                                    freed += entry.size;
                                            } catch (const FileSystemException &) {
                                            }
                                        });
            }
        } catch (...) {
        }
        return freed;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QString> StorageService::savePdf(QString relativeFolder, QString fileName, QByteArray bytes)
{
    requireRelativeFolder(relativeFolder);
    requireFileName(fileName);
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, relativeFolder, fileName, bytes] {
        const QString folder = PathUtils::joinLogical(documents, relativeFolder);
        StorageFiles::makePath(folder);
        const QString path = PathUtils::joinLogical(folder, fileName);
        StorageFiles::writeSynced(path, bytes);
        return path;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<void> StorageService::savePdfMetadata(QString pdfPath, OrderedJson metadata)
{
    const auto sideFile = metadataPathFor(pdfPath);
    if (!sideFile)
        throw ArgumentError(QStringLiteral("Só PDFs têm metadados."), QStringLiteral("pdfPath"));
    const QByteArray text = metadata.toJson();
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, pdfPath, text] {
        const QString normal = requireInside(pdfPath, documents);
        // Written beside under the side-file name of "<pdf>.tmp", which the sweep recognises.
        StorageFiles::writeAtomically(*metadataPathFor(normal), *metadataPathFor(normal + tempSuffix), text);
    };
    co_await runInBackground(work);
}

QCoro::Task<std::optional<QJsonObject>> StorageService::loadPdfMetadata(QString pdfPath)
{
    const auto sideFile = metadataPathFor(pdfPath);
    if (!sideFile)
        co_return std::nullopt;
    const auto work = [path = *sideFile]() -> std::optional<QJsonObject> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (!document.isObject())
            return std::nullopt;
        return document.object();
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<void> StorageService::commitPdf(QString tempPath, QString finalPath, PdfCommitMode mode)
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, tempPath, finalPath, mode] {
        const QString from = requireInside(tempPath, documents);
        const QString to = requireInside(finalPath, documents);
        if (mode == PdfCommitMode::noReplace)
            StorageFiles::renameNoReplace(from, to);
        else
            StorageFiles::replace(from, to);
        // A stale side file left at the final name must not block it: the side file replaces.
        const auto fromSide = metadataPathFor(from);
        const auto toSide = metadataPathFor(to);
        if (fromSide && toSide && StorageFiles::kindOf(*fromSide, Links::noFollow) == Kind::file)
            StorageFiles::replace(*fromSide, *toSide);
    };
    co_await runInBackground(work);
}

QCoro::Task<bool> StorageService::fileExists(QString relativeFolder, QString fileName)
{
    requireRelativeFolder(relativeFolder);
    requireFileName(fileName);
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, relativeFolder, fileName] {
        const QString path = PathUtils::joinLogical(PathUtils::joinLogical(documents, relativeFolder), fileName);
        return StorageFiles::kindOf(path, Links::follow) == Kind::file;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<void> StorageService::deleteFile(QString path)
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, path] { deleteInside(path, documents); };
    co_await runInBackground(work);
}

QCoro::Task<int> StorageService::deleteFolderFiles(std::optional<QString> department,
                                                   std::optional<QString> locality, std::optional<QString> month,
                                                   std::optional<int> year)
{
    requireFolderName(department, QStringLiteral("department"));
    requireFolderName(month, QStringLiteral("month"));
    if (!department && !locality)
        co_return 0;
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, department, locality, month, year] {
        const QList<PdfFileInfo> records = folderFiles(documents, department, locality, month, year);
        QSet<QString> folders;
        for (const PdfFileInfo &record : records) {
            deleteInside(record.path, documents);
            for (QString folder = StorageFiles::parentOf(record.path); PathUtils::relativeTo(folder, documents);
                 folder = StorageFiles::parentOf(folder)) {
                folders.insert(folder);
            }
        }
        // Deepest first, so that each folder comes before its parents; only empty ones go.
        QStringList candidates(folders.begin(), folders.end());
        std::sort(candidates.begin(), candidates.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &folder : candidates)
            StorageFiles::removeEmptyFolder(folder);
        return int(records.size());
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<void> StorageService::clearAllFiles()
{
    // Emptying the wrong folder would be unrecoverable: only the "Paginor" folder directly in a
    // real home folder (or the platform's folder on mobile hosts) is ever emptied.
    std::optional<QString> parent;
    if (locator_.hostOs() == HostOs::android || locator_.hostOs() == HostOs::ios) {
        parent = co_await locator_.parentDirectory();
    } else {
        parent = DocumentsRootLocator::desktopHome(locator_.hostOs(), locator_.environment());
    }
    if (!parent || parent->trimmed().isEmpty() || !PathUtils::isAbsolute(*parent))
        throw StateError(QStringLiteral("Pasta pessoal indefinida."));
    const QString documents = co_await getDocumentsPath();
    const QString expected = PathUtils::joinLogical(PathUtils::normalize(*parent), DocumentsFolder::name());
    if (PathUtils::normalize(documents) != expected)
        throw StateError(QStringLiteral("Pasta de documentos inesperada."));
    const auto work = [documents] {
        if (StorageFiles::kindOf(documents, Links::noFollow) != Kind::folder)
            throw FileSystemException(QStringLiteral("A pasta de documentos não é uma pasta."), documents, ENOTDIR);
        for (const QString &name : StorageFiles::entryNames(documents))
            StorageFiles::removeTree(PathUtils::joinLogical(documents, name));
    };
    co_await runInBackground(work);
}

QCoro::Task<int> StorageService::clearStaleTempFiles()
{
    QString documents;
    try {
        documents = co_await getDocumentsPath();
    } catch (...) {
        co_return 0;
    }
    const auto work = [documents] {
        int deleted = 0;
        try {
            QHash<QString, QSet<QString>> folders;
            StorageFiles::walkFiles(documents, true, Links::noFollow, ListingErrors::skip,
                                    [&folders](const StorageFiles::FileEntry &entry) {
                                        folders[StorageFiles::parentOf(entry.path)].insert(entry.name);
                                    });
            for (auto folder = folders.cbegin(); folder != folders.cend(); ++folder)
                deleted += sweepFolder(folder.key(), folder.value());
        } catch (...) {
        }
        return deleted;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QStringList> StorageService::savePiedadeFiles(QString relativeFolder, QList<PiedadeFileOutput> outputs,
                                                          std::function<bool()> isCurrent)
{
    requireRelativeFolder(relativeFolder);
    QSet<QString> seen;
    for (const PiedadeFileOutput &output : outputs) {
        if (output.name.isEmpty() || output.name.startsWith(u'.') || !isSafeComponent(output.name))
            throw ArgumentError(QStringLiteral("Nome de arquivo inválido no lote."));
    }
    for (const PiedadeFileOutput &output : outputs) {
        const QString key = output.name.toLower();
        if (seen.contains(key))
            throw ArgumentError(QStringLiteral("Nomes repetidos no lote."));
        seen.insert(key);
    }
    const auto check = [&isCurrent] {
        if (!isCurrent())
            throw StateError(QStringLiteral("Gravação cancelada."));
    };

    std::optional<QString> documents;
    try {
        documents = co_await getDocumentsPath();
        const QString piedadeFolder = PathUtils::joinLogical(*documents, PiedadeNaming::folderName());
        const auto makeFolder = [piedadeFolder] { StorageFiles::makePath(piedadeFolder); };
        co_await runInBackground(makeFolder);
        co_await backupExclusion_.exclude(piedadeFolder);
    } catch (...) {
        // The batch is saved even where the backup exclusion cannot be set.
    }
    if (!documents)
        documents = co_await getDocumentsPath();
    const QString target = PathUtils::joinLogical(*documents, relativeFolder);
    const auto makeTarget = [target] { StorageFiles::makePath(target); };
    co_await runInBackground(makeTarget);

    QStringList temporaries;
    std::exception_ptr failure;
    try {
        for (const PiedadeFileOutput &output : outputs) {
            check();
            const QString temporary = PathUtils::joinLogical(target, output.name + tempSuffix);
            temporaries.append(temporary);
            const QByteArray bytes = co_await output.produce();
            check();
            const auto write = [temporary, bytes] { StorageFiles::writeSynced(temporary, bytes); };
            co_await runInBackground(write);
        }
        check();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const auto removeTemporaries = [temporaries] { removeQuietly(temporaries); };
        co_await runInBackground(removeTemporaries);
        std::rethrow_exception(failure);
    }

    QStringList finals;
    try {
        for (qsizetype index = 0; index < outputs.size(); ++index) {
            check();
            const QString temporary = temporaries[index];
            const QString finalPath = PathUtils::joinLogical(target, outputs[index].name);
            // Without replacing, in one step: an existing name stops the commit before anything
            // of it is moved, so the rollback never deletes a file it did not make.
            const auto commit = [temporary, finalPath] {
                try {
                    StorageFiles::renameNoReplace(temporary, finalPath);
                } catch (const FileSystemException &error) {
                    if (error.osErrorCode() == EEXIST)
                        throw FileSystemException(QStringLiteral("O arquivo já existe."), QString(), EEXIST);
                    throw;
                }
            };
            co_await runInBackground(commit);
            finals.append(finalPath);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const auto undo = [leftovers = finals + temporaries.mid(finals.size())] { removeQuietly(leftovers); };
        co_await runInBackground(undo);
        std::rethrow_exception(failure);
    }
    co_return finals;
}

QCoro::Task<QVariant> StorageService::loadValue(QString key)
{
    return preferences_.loadValue(key);
}

QCoro::Task<void> StorageService::storeValue(QString key, QVariant value)
{
    return preferences_.storeValue(key, value);
}

} // namespace paginor
