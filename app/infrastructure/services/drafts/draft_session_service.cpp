#include "infrastructure/services/drafts/draft_session_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/ordered_json.h"
#include "core/utils/path_utils.h"
#include "domain/entities/format_exception.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/drafts/draft_record_reader.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paginor {
namespace {

namespace fs = std::filesystem;

const QString kDraftsFolder = QStringLiteral("drafts");
const QString kCurrentFolder = QStringLiteral("current");
// Where a draft found corrupted is set aside; only the latest one is kept.
const QString kCorruptedFolder = QStringLiteral("corrupted");
const QString kSessionFile = QStringLiteral("session.json");
const QString kRenderedFolder = QStringLiteral("rendered");
const QString kOriginalsFolder = QStringLiteral("originals");
const QString kTempSuffix = QStringLiteral(".tmp");
constexpr int kFormatVersion = 1;

// ---- files (background workers only) ------------------------------------------------------

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

fs::path fsPath(const QString &path)
{
    return fs::path(nativePath(path).toStdString());
}

[[noreturn]] void fail(const QString &message, const QString &path, int code)
{
    throw FileSystemException(message, path, code);
}

// Whether anything (a link included, not followed) has this name. Only a definite "no
// such entry" answers false; other errors surface in the operation that follows.
bool entryExists(const QString &path)
{
    struct stat info
    { };
    if (::lstat(nativePath(path).constData(), &info) == 0) {
        return true;
    }
    return errno != ENOENT && errno != ENOTDIR;
}

bool isFile(const QString &path)
{
    struct stat info
    { };
    return ::stat(nativePath(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QByteArray readFile(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(QStringLiteral("Não foi possível abrir o arquivo"), path, errno);
    }
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int code = errno;
            ::close(fd);
            fail(QStringLiteral("Não foi possível ler o arquivo"), path, code);
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, count);
    }
    ::close(fd);
    return bytes;
}

// The draft holds photos of people's papers: its folders and files are its user's only,
// whatever the umask.
constexpr mode_t kPrivateFolderMode = 0700;
constexpr unsigned kPrivateFileMode = 0600;

// `path` holds either its old content or the whole new one; the rename is flushed to the disk.
void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    StorageFiles::writeAtomically(path, path + kTempSuffix, bytes, kPrivateFileMode);
}

// A folder of the draft store made private, when it is one (a link is left alone).
void keepPrivate(const QString &folder)
{
    struct stat info
    { };
    const QByteArray name = nativePath(folder);
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || (info.st_mode & 07777) == kPrivateFolderMode) {
        return;
    }
    if (::chmod(name.constData(), kPrivateFolderMode) != 0) {
        fail(QStringLiteral("Não foi possível proteger a pasta"), folder, errno);
    }
}

// Makes `path` and the folders between it and `store` (the "drafts" folder, included), each
// private, also those made by an earlier run; the folders above `store` as any other.
void makeFolders(const QString &store, const QString &path)
{
    QStringList chain;
    for (QString folder = PathUtils::normalize(path); folder.size() >= store.size();
         folder = QFileInfo(folder).path()) {
        chain.prepend(folder);
        if (folder == store) {
            break;
        }
    }
    std::error_code error;
    fs::create_directories(fsPath(QFileInfo(store).path()), error);
    if (error) {
        fail(QStringLiteral("Não foi possível criar a pasta"), store, error.value());
    }
    for (const QString &folder : chain) {
        if (::mkdir(nativePath(folder).constData(), kPrivateFolderMode) != 0 && errno != EEXIST) {
            fail(QStringLiteral("Não foi possível criar a pasta"), folder, errno);
        }
        keepPrivate(folder);
    }
}

// Deletes the entry and everything below it; a link is removed, never followed.
void removeAll(const QString &path)
{
    std::error_code error;
    fs::remove_all(fsPath(path), error);
    if (error) {
        fail(QStringLiteral("Não foi possível excluir"), path, error.value());
    }
}

// Deletes the direct entries of `folder` whose names are not kept: files and links, and
// folders only when empty.
void removeEntriesExcept(const QString &folder, const QSet<QString> &kept)
{
    std::error_code error;
    for (fs::directory_iterator it(fsPath(folder), error), end; !error && it != end; it.increment(error)) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().native()));
        if (kept.contains(name)) {
            continue;
        }
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (removeError && removeError != std::errc::directory_not_empty && removeError != std::errc::file_exists) {
            fail(QStringLiteral("Não foi possível excluir"), folder + u'/' + name, removeError.value());
        }
    }
    if (error) {
        fail(QStringLiteral("Não foi possível listar a pasta"), folder, error.value());
    }
}

// ---- layout and paths ----------------------------------------------------------------------

struct DraftLayout
{
    explicit DraftLayout(const QString &draftFolder)
        : store(QFileInfo(PathUtils::normalize(draftFolder)).path())
        , folder(draftFolder)
        , session(PathUtils::joinLogical(draftFolder, kSessionFile))
        , rendered(PathUtils::joinLogical(draftFolder, kRenderedFolder))
        , originals(PathUtils::joinLogical(draftFolder, kOriginalsFolder))
    { }

    QString renderedFile(const QString &key) const
    {
        return PathUtils::joinLogical(rendered, key + QStringLiteral(".jpg"));
    }
    QString thumbnailFile(const QString &key) const
    {
        return PathUtils::joinLogical(rendered, key + QStringLiteral("_t.jpg"));
    }

    // The "drafts" folder.
    QString store;
    QString folder;
    QString session;
    QString rendered;
    QString originals;
};

// The draft's folders made private where an earlier run left them open to others; best
// effort, so that reading a draft never fails for it.
void keepDraftPrivate(const DraftLayout &layout)
{
    for (const QString &folder : {layout.store, layout.folder, layout.rendered, layout.originals}) {
        try {
            keepPrivate(folder);
        } catch (const FileSystemException &) {
            // Tried again when the draft is next written.
        }
    }
}

// A stored record that cannot be interpreted; the draft counts as corrupted.
[[noreturn]] void corrupt(const QString &problem)
{
    throw FormatException(problem);
}

// Render keys come from page ids; one that could name another folder is never used as a
// cache file name.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

// Stored paths: relative to their root when inside it, else absolute.
QString storedPath(const QString &path, const QString &root)
{
    return PathUtils::relativeTo(path, root).value_or(path);
}

// Finds a stored path again: a relative one under the base (never outside it), an absolute
// one as it is when it exists, else re-rooted after the marker when the file is found there.
QString resolveStoredPath(const QString &stored, const QString &base, const QStringList &marker)
{
    const auto underBase = [&base](const QString &relative) -> std::optional<QString> {
        const QString joined = PathUtils::normalize(PathUtils::joinLogical(base, relative));
        if (!PathUtils::relativeTo(joined, base)) {
            return std::nullopt;
        }
        return joined;
    };
    if (!PathUtils::isAbsolute(stored)) {
        const auto joined = underBase(stored);
        if (!joined) {
            corrupt(QStringLiteral("caminho fora da pasta do rascunho: \"%1\"").arg(stored));
        }
        return *joined;
    }
    if (isFile(stored)) {
        return stored;
    }
    if (const auto tail = PathUtils::afterMarker(stored, marker)) {
        const auto candidate = underBase(*tail);
        if (candidate && isFile(*candidate)) {
            return *candidate;
        }
    }
    return stored;
}

// ---- the record ----------------------------------------------------------------------------

QString updatedAtNow()
{
    // Local time without a zone designator; QDateTime keeps milliseconds only.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QByteArray recordText(const DraftSession &session, const QString &draftFolder, const QString &documentsFolder)
{
    OrderedJson root = OrderedJson::object();
    root.insert(QStringLiteral("version"), kFormatVersion);
    root.insert(QStringLiteral("updatedAt"), updatedAtNow());
    root.insert(QStringLiteral("formData"), session.formData ? session.formData->toJson() : OrderedJson());
    OrderedJson paths = OrderedJson::array();
    for (const QString &path : session.editingPdfPaths) {
        paths.append(storedPath(path, documentsFolder));
    }
    root.insert(QStringLiteral("editingPdfPaths"), std::move(paths));
    OrderedJson pages = OrderedJson::array();
    for (const DocumentPage &page : session.pages) {
        OrderedJson json = page.toDraftJson();
        json.insert(QStringLiteral("imagePath"), storedPath(page.imagePath(), draftFolder));
        pages.append(std::move(json));
    }
    root.insert(QStringLiteral("pages"), std::move(pages));
    return root.toJson();
}

// What a background read of the record answers: a damaged record is a state of the draft,
// not a failure of the read, so it travels as a flag while disk errors stay exceptions.
template<typename T>
struct RecordOutcome
{
    enum class State { absent, corrupted, read };
    State state = State::absent;
    T value{};
};

using SummaryOutcome = RecordOutcome<DraftSummary>;
using RecordReadOutcome = RecordOutcome<DraftRecord>;
using RestoreOutcome = RecordOutcome<DraftSession>;

SummaryOutcome readSummary(const DraftLayout &layout)
{
    SummaryOutcome outcome;
    if (!entryExists(layout.session)) {
        return outcome;
    }
    const QByteArray bytes = readFile(layout.session);
    const bool corrupted =
        DraftRecordReader::isCorruption([&] { outcome.value.pageCount = DraftRecordReader::pageCount(bytes); });
    outcome.state = corrupted ? SummaryOutcome::State::corrupted : SummaryOutcome::State::read;
    return outcome;
}

RecordReadOutcome readRecord(const DraftLayout &layout)
{
    RecordReadOutcome outcome;
    if (!entryExists(layout.session)) {
        return outcome;
    }
    const QByteArray bytes = readFile(layout.session);
    const bool corrupted = DraftRecordReader::isCorruption([&] { outcome.value = DraftRecordReader::read(bytes); });
    outcome.state = corrupted ? RecordReadOutcome::State::corrupted : RecordReadOutcome::State::read;
    return outcome;
}

std::optional<QByteArray> readCacheFile(const QString &path)
{
    if (!isFile(path)) {
        return std::nullopt;
    }
    return readFile(path);
}

// Finds the record's files again on this disk and fills the pages from the rendered cache.
RestoreOutcome restoreRecord(const DraftLayout &layout, DraftRecord record, const QString &documentsFolder)
{
    RestoreOutcome outcome;
    const bool corrupted = DraftRecordReader::isCorruption([&] {
        const QString draftBase = PathUtils::normalize(layout.folder);
        const QStringList draftMarker{kDraftsFolder, kCurrentFolder};
        for (const DocumentPage &stored : std::as_const(record.pages)) {
            DocumentPage page =
                stored.copyWith({.imagePath = resolveStoredPath(stored.imagePath(), draftBase, draftMarker)});
            const QString key = DraftSessionService::renderKey(page);
            if (isPlainFileName(key)) {
                page = page.copyWith({.imageBytes = readCacheFile(layout.renderedFile(key)),
                                      .thumbnailBytes = readCacheFile(layout.thumbnailFile(key))});
            }
            outcome.value.pages.append(std::move(page));
        }
        if (!record.editingPdfPaths.isEmpty()) {
            const QString documentsBase = PathUtils::normalize(documentsFolder);
            const QStringList documentsMarker{PathContext::host().split(documentsBase).last()};
            for (const QString &path : std::as_const(record.editingPdfPaths)) {
                outcome.value.editingPdfPaths.append(resolveStoredPath(path, documentsBase, documentsMarker));
            }
        }
        outcome.value.formData = std::move(record.formData);
    });
    outcome.state = corrupted ? RestoreOutcome::State::corrupted : RestoreOutcome::State::read;
    return outcome;
}

void writeDraft(const DraftLayout &layout, const DraftSession &session, const QString &documentsFolder)
{
    if (session.pages.isEmpty()) {
        removeAll(layout.folder);
        return;
    }
    makeFolders(layout.store, layout.rendered);
    QSet<QString> kept;
    const auto keep = [&](const QString &file, const std::optional<QByteArray> &bytes) {
        if (!bytes) {
            return;
        }
        if (!isFile(file)) {
            writeFileAtomically(file, *bytes);
        }
        kept.insert(QFileInfo(file).fileName());
    };
    for (const DocumentPage &page : session.pages) {
        const QString key = DraftSessionService::renderKey(page);
        if (!isPlainFileName(key)) {
            continue;
        }
        keep(layout.renderedFile(key), page.imageBytes());
        keep(layout.thumbnailFile(key), page.thumbnailBytes());
    }
    writeFileAtomically(
        layout.session,
        recordText(session, PathUtils::normalize(layout.folder), PathUtils::normalize(documentsFolder)));
    removeEntriesExcept(layout.rendered, kept);
}

void discardDraft(const DraftLayout &layout, bool keepOriginals)
{
    if (!keepOriginals) {
        removeAll(layout.folder);
        return;
    }
    removeAll(layout.session);
    removeAll(layout.rendered);
}

// The names of the images in "originals" that the pages use.
QSet<QString> originalsNamed(const DraftLayout &layout, const QList<DocumentPage> &pages)
{
    QSet<QString> names;
    const QString originals = PathUtils::normalize(layout.originals);
    for (const DocumentPage &page : pages) {
        const QString image = PathUtils::normalize(page.imagePath());
        if (QFileInfo(image).path() == originals) {
            names.insert(QFileInfo(image).fileName());
        }
    }
    return names;
}

// Deletes every entry of "originals" (folders with their content) whose name is not kept.
void removeOriginalsExcept(const DraftLayout &layout, const QSet<QString> &kept)
{
    std::error_code error;
    for (fs::directory_iterator it(fsPath(layout.originals), error), end; !error && it != end; it.increment(error)) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().native()));
        if (kept.contains(name)) {
            continue;
        }
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
        if (removeError) {
            fail(QStringLiteral("Não foi possível excluir"), layout.originals + u'/' + name, removeError.value());
        }
    }
    if (error) {
        fail(QStringLiteral("Não foi possível listar a pasta"), layout.originals, error.value());
    }
}

void clearStale(const DraftLayout &layout)
{
    if (!entryExists(layout.originals)) {
        return;
    }
    if (!entryExists(layout.session)) {
        removeOriginalsExcept(layout, {});
        return;
    }
    // A record that cannot be read keeps every image: it may still be restored or set aside.
    const RecordReadOutcome read = readRecord(layout);
    if (read.state != RecordReadOutcome::State::read) {
        return;
    }
    const QString base = PathUtils::normalize(layout.folder);
    QList<DocumentPage> pages;
    const bool corrupted = DraftRecordReader::isCorruption([&] {
        for (const DocumentPage &stored : read.value.pages) {
            pages.append(stored.copyWith(
                {.imagePath = resolveStoredPath(stored.imagePath(), base, {kDraftsFolder, kCurrentFolder})}));
        }
    });
    if (!corrupted) {
        removeOriginalsExcept(layout, originalsNamed(layout, pages));
    }
}

// The corrupted draft moves to "drafts/corrupted", replacing the one kept there before.
void setAside(const QString &draftFolder)
{
    if (!entryExists(draftFolder)) {
        return;
    }
    const QString aside = PathUtils::joinLogical(QFileInfo(draftFolder).path(), kCorruptedFolder);
    removeAll(aside);
    if (::rename(nativePath(draftFolder).constData(), nativePath(aside).constData()) != 0) {
        fail(QStringLiteral("Não foi possível separar o rascunho danificado"), draftFolder, errno);
    }
}

} // namespace

DraftSessionService::DraftSessionService(FolderLookup applicationSupportDir, FolderLookup documentsPath)
    : applicationSupportDir_(std::move(applicationSupportDir))
    , documentsPath_(std::move(documentsPath))
{ }

QCoro::Task<void> DraftSessionService::save(DraftSession session)
{
    return queue_.run([this, session = std::move(session)] { return saveNow(session); });
}

QCoro::Task<std::optional<DraftSession>> DraftSessionService::load()
{
    return queue_.run([this] { return loadNow(); });
}

QCoro::Task<std::optional<DraftSummary>> DraftSessionService::summary()
{
    return queue_.run([this] { return summaryNow(); });
}

QCoro::Task<void> DraftSessionService::discard(DraftDiscardOptions options)
{
    return queue_.run([this, options] { return discardNow(options); });
}

QCoro::Task<void> DraftSessionService::clearStaleOriginals()
{
    return queue_.run([this] { return clearStaleOriginalsNow(); });
}

QCoro::Task<QString> DraftSessionService::originalsDir()
{
    const QString folder = co_await draftFolder();
    const DraftLayout layout(folder);
    const auto make = [store = layout.store, folder = layout.originals] { makeFolders(store, folder); };
    co_await runInBackground(make);
    co_return layout.originals;
}

QString DraftSessionService::renderKey(const DocumentPage &page)
{
    const QString text =
        QFileInfo(page.imagePath()).fileName() + QString::fromUtf8(page.edits().toJson().toJson()) + u'2';
    return page.id() + u'_' + fnv1a32(text);
}

QString DraftSessionService::fnv1a32(const QString &text)
{
    std::uint32_t hash = 0x811C9DC5u;
    for (const char byte : text.toUtf8()) {
        hash ^= std::uint8_t(byte);
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0'));
}

QCoro::Task<QString> DraftSessionService::recordPath()
{
    const QString folder = co_await draftFolder();
    co_return DraftLayout(folder).session;
}

QCoro::Task<QString> DraftSessionService::draftFolder()
{
    const QString support = co_await applicationSupportDir_();
    co_return PathUtils::joinLogical(support, kDraftsFolder + u'/' + kCurrentFolder);
}

QCoro::Task<void> DraftSessionService::saveNow(DraftSession session)
{
    const QString folder = co_await draftFolder();
    const DraftLayout layout(folder);
    QString documents;
    if (!session.pages.isEmpty()) {
        documents = co_await documentsPath_();
    }
    const auto write = [layout, session = std::move(session), documents] { writeDraft(layout, session, documents); };
    co_await runInBackground(write);
}

QCoro::Task<std::optional<DraftSession>> DraftSessionService::loadNow()
{
    lastLoadCorrupted_ = false;
    const QString folder = co_await draftFolder();
    const DraftLayout layout(folder);
    const auto readJob = [layout] {
        keepDraftPrivate(layout);
        return readRecord(layout);
    };
    RecordReadOutcome read = co_await runInBackground(readJob);
    if (read.state == RecordReadOutcome::State::absent) {
        co_return std::nullopt;
    }
    if (read.state == RecordReadOutcome::State::read) {
        QString documents;
        if (!read.value.editingPdfPaths.isEmpty()) {
            documents = co_await documentsPath_();
        }
        auto restore = [layout, record = std::move(read.value), documents]() mutable {
            return restoreRecord(layout, std::move(record), documents);
        };
        RestoreOutcome restored = co_await runInBackground(std::move(restore));
        if (restored.state == RestoreOutcome::State::read) {
            // Images of an import stopped before its pages were saved: nothing will show them.
            const auto sweep = [layout, named = originalsNamed(layout, restored.value.pages)] {
                if (entryExists(layout.originals)) {
                    removeOriginalsExcept(layout, named);
                }
            };
            try {
                co_await runInBackground(sweep);
            } catch (const FileSystemException &) {
                // Tried again at the next restore or new document.
            }
            co_return std::move(restored.value);
        }
    }
    co_await setCorruptedAside(layout.folder);
    co_return std::nullopt;
}

QCoro::Task<std::optional<DraftSummary>> DraftSessionService::summaryNow()
{
    lastLoadCorrupted_ = false;
    const QString folder = co_await draftFolder();
    const DraftLayout layout(folder);
    const auto readJob = [layout] {
        keepDraftPrivate(layout);
        return readSummary(layout);
    };
    const SummaryOutcome read = co_await runInBackground(readJob);
    switch (read.state) {
    case SummaryOutcome::State::absent:
        co_return std::nullopt;
    case SummaryOutcome::State::read:
        co_return read.value;
    case SummaryOutcome::State::corrupted:
        break;
    }
    co_await setCorruptedAside(layout.folder);
    co_return std::nullopt;
}

QCoro::Task<void> DraftSessionService::setCorruptedAside(QString folder)
{
    lastLoadCorrupted_ = true;
    const auto move = [folder] { setAside(folder); };
    co_await runInBackground(move);
}

QCoro::Task<void> DraftSessionService::discardNow(DraftDiscardOptions options)
{
    const QString folder = co_await draftFolder();
    const DraftLayout layout(folder);
    const auto discardJob = [layout, keepOriginals = options.keepOriginals] { discardDraft(layout, keepOriginals); };
    co_await runInBackground(discardJob);
}

QCoro::Task<void> DraftSessionService::clearStaleOriginalsNow()
{
    const QString folder = co_await draftFolder();
    const DraftLayout layout(folder);
    const auto clear = [layout] { clearStale(layout); };
    co_await runInBackground(clear);
}

} // namespace paginor
