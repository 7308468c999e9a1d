#include "infrastructure/services/storage/pdf_set_commit.h"

#include "core/utils/failure_text.h"
#include "core/utils/path_utils.h"
#include "core/utils/unique_stamp.h"
#include "domain/entities/argument_error.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_paths.h"
#include "infrastructure/services/storage/storage_service.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <optional>

namespace paginor::pdf_set_commit {

namespace {

using Kind = StorageFiles::Kind;
using Links = StorageFiles::Links;
using storage_paths::requireInside;

const QString kRecordPrefix = QStringLiteral(".paginor-commit-");
const QString kRecordSuffix = QStringLiteral(".json");
const QString kKeptSuffix = QStringLiteral(".old");
const QString kKeptSideSuffix = QStringLiteral(".meta");
constexpr int kRecordVersion = 1;

std::atomic<qint64> recordCounter{0};

// One part as the record holds it, its paths absolute.
struct Part
{
    QString temporary;
    QString final;
    bool side = false; // the temporary had a side file
    QString kept; // where the file it replaces waits meanwhile; empty when it replaces none
};

struct Record
{
    QString path;
    QList<Part> parts;
    QStringList deletions;
};

QString sideOf(const QString &path)
{
    return StorageService::metadataPathFor(path).value_or(QString());
}

bool isThere(const QString &path)
{
    return !path.isEmpty() && StorageFiles::kindOf(path, Links::noFollow) != Kind::missing;
}

QString keptSideOf(const Part &part)
{
    return part.kept + kKeptSideSuffix;
}

QString relative(const QString &path, const QString &documents)
{
    return PathUtils::relativeTo(path, documents).value_or(QString());
}

QByteArray recordText(const Record &record, const QString &documents)
{
    QJsonArray parts;
    for (const Part &part : record.parts) {
        QJsonObject entry{{QStringLiteral("temporary"), relative(part.temporary, documents)},
                          {QStringLiteral("final"), relative(part.final, documents)},
                          {QStringLiteral("side"), part.side}};
        if (!part.kept.isEmpty())
            entry.insert(QStringLiteral("kept"), StorageFiles::nameOf(part.kept));
        parts.append(entry);
    }
    QJsonArray deletions;
    for (const QString &path : record.deletions)
        deletions.append(relative(path, documents));
    const QJsonObject object{{QStringLiteral("v"), kRecordVersion},
                             {QStringLiteral("parts"), parts},
                             {QStringLiteral("deletions"), deletions}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A path of the record: relative, inside the documents folder.
std::optional<QString> insideOf(const QJsonValue &value, const QString &documents)
{
    if (!value.isString() || value.toString().isEmpty() || PathUtils::isAbsolute(value.toString()))
        return std::nullopt;
    try {
        const QString path = requireInside(PathUtils::joinLogical(documents, value.toString()), documents);
        return path;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<Record> readRecord(const QString &path, const QString &documents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject object = document.object();
    if (!document.isObject() || object.value(QStringLiteral("v")).toInt() != kRecordVersion
        || !object.value(QStringLiteral("parts")).isArray())
        return std::nullopt;
    Record record;
    record.path = path;
    const QString folder = StorageFiles::parentOf(path);
    for (const QJsonValue &value : object.value(QStringLiteral("parts")).toArray()) {
        const QJsonObject entry = value.toObject();
        const auto temporary = insideOf(entry.value(QStringLiteral("temporary")), documents);
        const auto final = insideOf(entry.value(QStringLiteral("final")), documents);
        if (!temporary || !final || !entry.value(QStringLiteral("side")).isBool())
            return std::nullopt;
        Part part{*temporary, *final, entry.value(QStringLiteral("side")).toBool(), {}};
        const QJsonValue kept = entry.value(QStringLiteral("kept"));
        if (!kept.isUndefined()) {
            const QString name = kept.toString();
            if (!name.startsWith(kRecordPrefix) || !storage_paths::isSafeComponent(name))
                return std::nullopt;
            part.kept = StorageFiles::parentOf(*final) + u'/' + name;
        }
        record.parts.append(part);
    }
    for (const QJsonValue &value : object.value(QStringLiteral("deletions")).toArray()) {
        const auto deletion = insideOf(value, documents);
        if (!deletion)
            return std::nullopt;
        record.deletions.append(*deletion);
    }
    if (record.parts.isEmpty() || folder.isEmpty())
        return std::nullopt;
    return record;
}

// Every part has left its temporary (and its side file's): the set is in place.
bool isInPlace(const Record &record)
{
    return std::all_of(record.parts.cbegin(), record.parts.cend(), [](const Part &part) {
        return !isThere(part.temporary) && (!part.side || !isThere(sideOf(part.temporary)));
    });
}

void removeQuietly(const QString &path)
{
    try {
        StorageFiles::removeFile(path);
    } catch (const FileSystemException &) { }
}

void syncQuietly(const QString &folder)
{
    try {
        StorageFiles::syncFolder(folder);
    } catch (const FileSystemException &) { }
}

// The parts already in place go back to their temporaries, the files kept aside back to their
// names; then the record goes, and the temporaries after it (side files first, so that a
// pending side file never outlives its PDF's temporary). Throws when a move fails: the record
// then stays for the next start.
void undo(const Record &record)
{
    for (auto part = record.parts.crbegin(); part != record.parts.crend(); ++part) {
        // A temporary that is gone was renamed onto the final name: what is there is ours.
        if (!isThere(part->temporary) && isThere(part->final))
            StorageFiles::replace(part->final, part->temporary);
        const QString temporarySide = sideOf(part->temporary);
        if (part->side && !isThere(temporarySide) && isThere(sideOf(part->final)))
            StorageFiles::replace(sideOf(part->final), temporarySide);
    }
    for (const Part &part : record.parts) {
        if (part.kept.isEmpty())
            continue;
        if (isThere(keptSideOf(part)))
            StorageFiles::replace(keptSideOf(part), sideOf(part.final));
        if (isThere(part.kept))
            StorageFiles::replace(part.kept, part.final);
    }
    StorageFiles::removeFile(record.path);
    syncQuietly(StorageFiles::parentOf(record.path));
    for (const Part &part : record.parts) {
        if (part.side)
            removeQuietly(sideOf(part.temporary));
        removeQuietly(part.temporary);
    }
}

// The set is in place: the files kept aside and the deletions go, then the record.
QList<PdfLeftBehind> finish(const Record &record)
{
    for (const Part &part : record.parts) {
        if (part.kept.isEmpty())
            continue;
        removeQuietly(keptSideOf(part));
        removeQuietly(part.kept);
    }
    QList<PdfLeftBehind> leftBehind;
    for (const QString &path : record.deletions) {
        try {
            StorageFiles::removeFile(path);
            if (const QString side = sideOf(path); !side.isEmpty())
                StorageFiles::removeFile(side);
        } catch (...) {
            leftBehind.append({path, failureText(std::current_exception())});
        }
    }
    removeQuietly(record.path);
    syncQuietly(StorageFiles::parentOf(record.path));
    return leftBehind;
}

// The parts as the record will hold them; throws, before anything moves, for a path outside
// the documents folder or a temporary that is not there.
void prepare(Record &record, const QString &id, const QString &documents, const QList<PdfSetPart> &parts)
{
    for (const PdfSetPart &given : parts) {
        Part part;
        part.temporary = requireInside(given.temporaryPath, documents);
        part.final = requireInside(given.finalPath, documents);
        if (StorageFiles::kindOf(part.temporary, Links::noFollow) != Kind::file)
            throw FileSystemException(QStringLiteral("Falha ao renomear o arquivo."), part.temporary, ENOENT);
        const QString temporarySide = sideOf(part.temporary);
        part.side = !temporarySide.isEmpty() && !sideOf(part.final).isEmpty()
            && StorageFiles::kindOf(temporarySide, Links::noFollow) == Kind::file;
        if (given.mode == PdfCommitMode::replace) {
            part.kept = StorageFiles::parentOf(part.final) + u'/' + kRecordPrefix + id + u'-'
                + QString::number(record.parts.size()) + kKeptSuffix;
        }
        record.parts.append(part);
    }
    record.path = StorageFiles::parentOf(record.parts.first().final) + u'/' + kRecordPrefix + id + kRecordSuffix;
}

// Removes the temporaries of parts that never moved (those inside the documents folder), side
// files first.
void dropTemporaries(const QString &documents, const QList<PdfSetPart> &parts)
{
    for (const PdfSetPart &part : parts) {
        try {
            const QString temporary = requireInside(part.temporaryPath, documents);
            if (const QString side = sideOf(temporary); !side.isEmpty())
                removeQuietly(side);
            removeQuietly(temporary);
        } catch (...) { }
    }
}

} // namespace

bool isRecordName(const QString &name)
{
    return name.startsWith(kRecordPrefix)
        && (name.endsWith(kRecordSuffix) || name.endsWith(kRecordSuffix + storage_paths::tempSuffix));
}

QList<PdfLeftBehind> commit(const QString &documents, const QList<PdfSetPart> &parts, const QStringList &deletions)
{
    if (parts.isEmpty())
        throw ArgumentError(QStringLiteral("Nenhum arquivo a gravar."), QStringLiteral("parts"));
    const QString id = uniqueStamp(recordCounter);
    Record record;
    try {
        prepare(record, id, documents, parts);
    } catch (...) {
        // Nothing moved: the temporaries go, as after any failed commit.
        dropTemporaries(documents, parts);
        throw;
    }
    QList<PdfLeftBehind> leftBehind;
    for (const QString &path : deletions) {
        try {
            const QString normal = requireInside(path, documents);
            const bool filedNow = std::any_of(record.parts.cbegin(), record.parts.cend(),
                                              [&normal](const Part &part) { return part.final == normal; });
            if (!filedNow && !record.deletions.contains(normal))
                record.deletions.append(normal);
        } catch (...) {
            leftBehind.append({path, failureText(std::current_exception())});
        }
    }
    try {
        StorageFiles::writeAtomically(record.path, record.path + storage_paths::tempSuffix,
                                      recordText(record, documents));
    } catch (...) {
        dropTemporaries(documents, parts);
        throw;
    }
    syncQuietly(StorageFiles::parentOf(record.path));

    try {
        // The files the set replaces step aside first, so that every part then takes a free name.
        for (const Part &part : record.parts) {
            if (part.kept.isEmpty())
                continue;
            if (isThere(sideOf(part.final)))
                StorageFiles::replace(sideOf(part.final), keptSideOf(part));
            if (isThere(part.final))
                StorageFiles::replace(part.final, part.kept);
        }
        for (const Part &part : record.parts) {
            StorageFiles::renameNoReplace(part.temporary, part.final);
            // A stale side file left at the final name must not block it: the side file replaces.
            if (part.side)
                StorageFiles::replace(sideOf(part.temporary), sideOf(part.final));
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            undo(record);
        } catch (...) {
            // Left with its record: the next start undoes it.
        }
        std::rethrow_exception(failure);
    }
    return leftBehind + finish(record);
}

int settleAll(const QString &documents)
{
    QStringList records;
    StorageFiles::walkFiles(documents, true, Links::noFollow, StorageFiles::ListingErrors::skip,
                            [&records](const StorageFiles::FileEntry &entry) {
                                if (isRecordName(entry.name))
                                    records.append(entry.path);
                            });
    int settled = 0;
    for (const QString &path : records) {
        // A record still under its temporary name was never written: nothing of its set moved.
        if (path.endsWith(storage_paths::tempSuffix)) {
            removeQuietly(path);
            continue;
        }
        const std::optional<Record> record = readRecord(path, documents);
        if (!record)
            continue;
        try {
            if (isInPlace(*record))
                finish(*record);
            else
                undo(*record);
            ++settled;
        } catch (...) {
            // Tried again at the next start.
        }
    }
    return settled;
}

} // namespace paginor::pdf_set_commit
