#pragma once

#include "core/utils/serial_task_queue.h"
#include "domain/entities/document_page.h"
#include "domain/entities/draft_session.h"
#include "domain/entities/draft_summary.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace paginor {

// The named argument of DraftSessionService::discard.
struct DraftDiscardOptions
{
    // Keep the ingested page images: the open document still shows them.
    bool keepOriginals = false;
};

// Keeps the one document being built on disk, so that it survives a crash or a restart:
// "drafts/current" in the application-support folder holds "session.json", the "rendered"
// cache (KEY.jpg and KEY_t.jpg per page) and the ingested "originals".
//
// Queued operations run one at a time in call order, so a save never interleaves with a
// load, a summary or a discard; a failure reaches only its own caller. File work runs in
// background workers. File failures are FileSystemException with errno.
//
// A record found corrupted is not restored: its folder is set aside as "drafts/corrupted"
// (replacing an earlier one) rather than deleted, so a parse error never destroys the
// user's captured originals.
class DraftSessionService
{
public:
    using FolderLookup = std::function<QCoro::Task<QString>()>;

    // `applicationSupportDir`: the platform's per-application support folder.
    // `documentsPath`: the bound StorageService::getDocumentsPath.
    DraftSessionService(FolderLookup applicationSupportDir, FolderLookup documentsPath);
    DraftSessionService(const DraftSessionService &) = delete;
    DraftSessionService &operator=(const DraftSessionService &) = delete;

    // Writes the draft; an empty page list removes the whole draft folder instead. Cache
    // files go first and the record is replaced in one rename, so a crash leaves the old
    // record or the new one.
    QCoro::Task<void> save(DraftSession session);
    // The stored draft, or nothing when there is none or it was corrupted (then
    // lastLoadCorrupted() is true).
    QCoro::Task<std::optional<DraftSession>> load();
    // The page count of the stored draft without reading any image; nothing as for load.
    QCoro::Task<std::optional<DraftSummary>> summary();
    QCoro::Task<void> discard(DraftDiscardOptions options = {});
    // Removes the images of "originals" that no record refers to: all of them without a
    // record, those its pages do not name with one (an import stopped before its pages were
    // saved leaves such images).
    QCoro::Task<void> clearStaleOriginals();

    // Not queued: the "originals" folder, created with its parents when missing.
    QCoro::Task<QString> originalsDir();
    // Not queued: the path of the record ("session.json"), which the filing of the open
    // document takes with its files (StorageService::setDraftRecordLookup).
    QCoro::Task<QString> recordPath();

    // Whether the last load or summary found a corrupted draft (and set it aside).
    bool lastLoadCorrupted() const { return lastLoadCorrupted_; }

    // The page id, "_" and fnv1a32 of the image's file name, the edits' JSON text and "2".
    static QString renderKey(const DocumentPage &page);
    // 32-bit FNV-1a over the UTF-8 bytes, as 8 lower-case hexadecimal digits.
    static QString fnv1a32(const QString &text);

private:
    QCoro::Task<void> saveNow(DraftSession session);
    QCoro::Task<std::optional<DraftSession>> loadNow();
    QCoro::Task<std::optional<DraftSummary>> summaryNow();
    QCoro::Task<void> discardNow(DraftDiscardOptions options);
    QCoro::Task<void> clearStaleOriginalsNow();
    QCoro::Task<QString> draftFolder();
    QCoro::Task<void> setCorruptedAside(QString draftFolder);

    FolderLookup applicationSupportDir_;
    FolderLookup documentsPath_;
    SerialTaskQueue queue_;
    bool lastLoadCorrupted_ = false;
};

} // namespace paginor
