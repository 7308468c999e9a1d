#include "infrastructure/services/storage/pdf_set_commit.h"

#include "core/utils/failure_text.h"
#include "core/utils/path_utils.h"
#include "core/utils/unique_stamp.h"
#include "domain/entities/argument_error.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/set_record_lock.h"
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
// Version 2 records each part's identity once placed; version 1 (earlier builds) did not.
constexpr int kRecordVersion = 2;
constexpr int kFirstRecordVersion = 1;

std::atomic<qint64> recordCounter{0};

// One part as the record holds it, its paths absolute.
struct Part
{
    QString temporary;
    QString final;
    bool side = false; // the temporary had a side file
    QString kept; // where the file it replaces waits meanwhile; empty when it replaces none
    // The identities (StorageFiles::identityOf) of the temporary and of its side file, which
    // they keep at their final names: an undo moves back only a file it proves it placed.
    // Empty in a record of an earlier build.
    QString placed;
    QString sidePlaced;
};

struct Record
{
    QString path;
    QList<Part> parts;
    QStringList deletions;
    // The set files the open draft: its record ("session.json") steps aside while the set
    // moves, goes with the set in place and comes back when the set is undone.
    bool draft = false;
    QString draftRecord; // the draft record's path, when known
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

// Where the draft's record waits while its set moves: beside it, named after the set's record.
QString draftAsideOf(const Record &record)
{
    return record.draftRecord + StorageFiles::nameOf(record.path).chopped(kRecordSuffix.size());
}

// Whether the file at `path` is the one recorded as `identity`; true for any file when the
// record (of an earlier build) keeps no identity.
bool isPlaced(const QString &path, const QString &identity)
{
    if (identity.isEmpty())
        return isThere(path);
    return StorageFiles::identityOf(path) == identity;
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
        entry.insert(QStringLiteral("placed"), part.placed);
        if (part.side)
            entry.insert(QStringLiteral("sidePlaced"), part.sidePlaced);
        parts.append(entry);
    }
    QJsonArray deletions;
    for (const QString &path : record.deletions)
        deletions.append(relative(path, documents));
    QJsonObject object{{QStringLiteral("v"), kRecordVersion},
                       {QStringLiteral("parts"), parts},
                       {QStringLiteral("deletions"), deletions}};
    if (record.draft)
        object.insert(QStringLiteral("draft"), true);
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

std::optional<Record> readRecord(const QString &path, const QString &documents, const QString &draftRecord)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject object = document.object();
    const int version = object.value(QStringLiteral("v")).toInt();
    if (!document.isObject() || (version != kRecordVersion && version != kFirstRecordVersion)
        || !object.value(QStringLiteral("parts")).isArray())
        return std::nullopt;
    Record record;
    record.path = path;
    record.draft = object.value(QStringLiteral("draft")).toBool();
    record.draftRecord = draftRecord;
    const QString folder = StorageFiles::parentOf(path);
    for (const QJsonValue &value : object.value(QStringLiteral("parts")).toArray()) {
        const QJsonObject entry = value.toObject();
        const auto temporary = insideOf(entry.value(QStringLiteral("temporary")), documents);
        const auto final = insideOf(entry.value(QStringLiteral("final")), documents);
        if (!temporary || !final || !entry.value(QStringLiteral("side")).isBool())
            return std::nullopt;
        Part part{*temporary, *final, entry.value(QStringLiteral("side")).toBool(), {}, {}, {}};
        if (version == kRecordVersion) {
            part.placed = entry.value(QStringLiteral("placed")).toString();
            part.sidePlaced = entry.value(QStringLiteral("sidePlaced")).toString();
            if (part.placed.isEmpty() || (part.side && part.sidePlaced.isEmpty()))
                return std::nullopt;
        }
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

// Every part has left its temporary (and its side file's) for its final name: the set is in place.
bool isInPlace(const Record &record)
{
    return std::all_of(record.parts.cbegin(), record.parts.cend(), [](const Part &part) {
        return !isThere(part.temporary) && isPlaced(part.final, part.placed)
            && (!part.side || (!isThere(sideOf(part.temporary)) && isPlaced(sideOf(part.final), part.sidePlaced)));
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

// Puts the draft's record back, unless a newer one was saved meanwhile.
void restoreDraft(const Record &record)
{
    if (!record.draft || record.draftRecord.isEmpty() || !isThere(draftAsideOf(record)))
        return;
    if (isThere(record.draftRecord))
        removeQuietly(draftAsideOf(record));
    else
        StorageFiles::renameNoReplace(draftAsideOf(record), record.draftRecord);
}

// The parts already in place go back to their temporaries, the files kept aside back to their
// names, the draft's record back; then the record goes, and the temporaries after it (side
// files first, so that a pending side file never outlives its PDF's temporary). A file at a
// final name that is not the one the set placed there is left alone. Throws when a move
// fails: the record then stays for the next start.
void undo(const Record &record)
{
    for (auto part = record.parts.crbegin(); part != record.parts.crend(); ++part) {
        if (!isThere(part->temporary) && isPlaced(part->final, part->placed))
            StorageFiles::replace(part->final, part->temporary);
        const QString temporarySide = sideOf(part->temporary);
        if (part->side && !isThere(temporarySide) && isPlaced(sideOf(part->final), part->sidePlaced))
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
    restoreDraft(record);
    StorageFiles::removeFile(record.path);
    syncQuietly(StorageFiles::parentOf(record.path));
    for (const Part &part : record.parts) {
        if (part.side)
            removeQuietly(sideOf(part.temporary));
        removeQuietly(part.temporary);
    }
}

// The set is in place: the files kept aside, the deletions (each side file before its PDF,
// so that none is left alone) and the draft's record set aside go, then the record.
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
            if (const QString side = sideOf(path); !side.isEmpty())
                StorageFiles::removeFile(side);
            StorageFiles::removeFile(path);
        } catch (...) {
            leftBehind.append({path, failureText(std::current_exception())});
        }
    }
    if (record.draft && !record.draftRecord.isEmpty())
        removeQuietly(draftAsideOf(record));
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
        part.placed = StorageFiles::identityOf(part.temporary);
        if (part.side)
            part.sidePlaced = StorageFiles::identityOf(temporarySide);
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

QList<PdfLeftBehind> commit(const QString &documents, const QList<PdfSetPart> &parts, const QStringList &deletions,
                            const QString &draftRecord)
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
    record.draft = !draftRecord.isEmpty();
    record.draftRecord = draftRecord;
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
    // Held until the commit has ended: a sweep meanwhile leaves the set alone.
    std::optional<SetRecordLock> owner;
    try {
        owner =
            SetRecordLock::write(record.path, record.path + storage_paths::tempSuffix, recordText(record, documents));
    } catch (...) {
        dropTemporaries(documents, parts);
        throw;
    }
    syncQuietly(StorageFiles::parentOf(record.path));

    try {
        if (record.draft && isThere(record.draftRecord))
            StorageFiles::replace(record.draftRecord, draftAsideOf(record));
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

Settled settleAll(const QString &documents, const QString &draftRecord)
{
    QStringList records;
    StorageFiles::walkFiles(documents, true, Links::noFollow, StorageFiles::ListingErrors::skip,
                            [&records](const StorageFiles::FileEntry &entry) {
                                if (isRecordName(entry.name))
                                    records.append(entry.path);
                            });
    Settled settled;
    for (const QString &path : records) {
        const std::optional<SetRecordLock> lock = SetRecordLock::take(path);
        if (!lock) {
            // A live run commits this set: its files are its own.
            if (const std::optional<Record> record = readRecord(path, documents, draftRecord)) {
                for (const Part &part : record->parts)
                    settled.live << part.temporary << sideOf(part.temporary);
            }
            continue;
        }
        // A record still under its temporary name was never written: nothing of its set moved.
        if (path.endsWith(storage_paths::tempSuffix)) {
            removeQuietly(path);
            continue;
        }
        const std::optional<Record> record = readRecord(path, documents, draftRecord);
        if (!record)
            continue;
        try {
            if (isInPlace(*record))
                finish(*record);
            else
                undo(*record);
            ++settled.count;
        } catch (...) {
            // Tried again at the next start.
        }
    }
    return settled;
}

} // namespace paginor::pdf_set_commit
