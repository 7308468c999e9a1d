/*
 * Decides whether an imported file may go and removes it in the background. deleteIfDisposable
 * resolves the file's real path, isDisposableTarget tests that path against the protected paths
 * and then the disposable places, and removeWithoutFollowing deletes it. The places come from two
 * providers that are asked once, on the first test that needs them; copies of a cleaner share the
 * answer through State.
 */
#include "infrastructure/services/capture/capture_source_cleaner.h"

#include "core/utils/background_worker.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace paginor {

struct CaptureSourceCleaner::State
{
    Places places;
    // Empty until the first test; afterwards the one future that every later test awaits.
    std::optional<QFuture<Roots>> loading;
};

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

bool isPlainAbsolute(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        return false;
    }
    // Both separators split on every platform, so "..\\" is caught as well as "../". Without this
    // check "/tmp/../home/x" would look as if it lay in "/tmp".
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList components = path.split(separators);
    return !components.contains(QStringLiteral(".")) && !components.contains(QStringLiteral(".."));
}

QString parentOf(const QString &path)
{
    return QFileInfo(path).path();
}

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, kPathCase) == 0;
}

// Strictly inside `parent`; a file-system root contains nothing.
bool isWithin(const QString &parent, const QString &child)
{
    // A place configured as "/" would otherwise make every file disposable.
    if (parentOf(parent) == parent) {
        return false;
    }
    // The added slash keeps "/tmp/ab/x" out of "/tmp/a", and the length test rejects "/tmp/a/",
    // which is the folder itself.
    return child.size() > parent.size() + 1 && child.startsWith(parent + QLatin1Char('/'), kPathCase);
}

// The real location of a path whose end may not exist yet: the links of its longest existing
// beginning are resolved and the missing names appended again. Any failure answers the path
// normalised.
QString resolve(const QString &path)
{
    const QString normalised = QDir::cleanPath(path);
    QStringList remainder;
    QString candidate = normalised;
    // If "/tmp/link" leads to "/data" and "new" does not exist yet, "/tmp/link/new/x.jpg" collects
    // "new" and "x.jpg" on the way up and gives "/data/new/x.jpg".
    while (parentOf(candidate) != candidate) {
        const QFileInfo info(candidate);
        if (info.exists()) {
            const QString real = info.canonicalFilePath();
            // The canonical path is empty when the entry has vanished since the exists test.
            if (real.isEmpty()) {
                return normalised;
            }
            return QDir::cleanPath(remainder.isEmpty() ? real
                                                       : real + QLatin1Char('/') + remainder.join(QLatin1Char('/')));
        }
        remainder.prepend(info.fileName());
        candidate = parentOf(candidate);
    }
    return normalised;
}

QStringList resolveAll(const QStringList &paths)
{
    QStringList resolved;
    for (const QString &path : paths) {
        resolved.append(resolve(path));
    }
    return resolved;
}

// The real path of the file at `path`, or none when there is no file (a folder is none too).
std::optional<QString> realFilePath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    // isFile looks through links and this path names the file at their end, so the later tests
    // judge where the file really lies.
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? std::nullopt : std::optional<QString>(real);
}

#ifdef Q_OS_UNIX
#ifdef O_PATH
// O_PATH opens a folder without needing read permission on it, which is enough for the openat and
// unlinkat calls below.
constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int kWalkFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif

// Removes the regular file at a real path, walking its folders one by one without following a
// link: when any part of the path was replaced by a link since it was checked, nothing happens.
void removeWithoutFollowing(const QString &realPath)
{
    const QStringList components = realPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!realPath.startsWith(QLatin1Char('/')) || components.isEmpty()) {
        return;
    }
    int dir = open("/", kWalkFlags & ~O_NOFOLLOW);
    // Opens every component but the last, each relative to the folder before it: for
    // "/tmp/a/b.jpg" that is "tmp" and "a". A failed openat leaves dir negative, which ends the
    // loop with the previous descriptor already closed.
    for (qsizetype i = 0; dir >= 0 && i + 1 < components.size(); ++i) {
        const int next = openat(dir, QFile::encodeName(components[i]).constData(), kWalkFlags);
        close(dir);
        dir = next;
    }
    if (dir < 0) {
        return;
    }
    const QByteArray name = QFile::encodeName(components.last());
    struct stat info
    { };
    // The type is read from the entry itself, so a link or a folder under this name is left alone.
    // unlinkat with flags 0 does not remove folders and does not follow a link in the last
    // component.
    if (fstatat(dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
        unlinkat(dir, name.constData(), 0);
    }
    close(dir);
}
#else
void removeWithoutFollowing(const QString &realPath)
{
    const QFileInfo info(realPath);
    if (info.isFile() && !info.isSymLink()) {
        QFile::remove(realPath);
    }
}
#endif

CaptureSourceCleaner::Roots resolvePlaces(const QStringList &roots, const std::optional<QString> &scannerDir)
{
    CaptureSourceCleaner::Roots resolved;
    for (const QString &root : roots) {
        // A relative root or one with dot components is skipped, which leaves fewer disposable
        // places rather than a doubtful one.
        if (isPlainAbsolute(root)) {
            resolved.roots.append(resolve(root));
        }
    }
    if (scannerDir && isPlainAbsolute(*scannerDir)) {
        resolved.scannerDir = resolve(*scannerDir);
    }
    return resolved;
}

bool isScannerFileName(const QString &name)
{
    // The whole name must match, in lower case: "12345678-123456-1.png" passes, "scan.png" and
    // "12345678-123456-1.PNG" do not.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{8}-[0-9]{6}-[0-9]+\\.(jpe?g|png)")));
    return pattern.match(name).hasMatch();
}

QCoro::Task<QStringList> defaultRoots()
{
    QStringList roots{QDir::tempPath()};
    // A location may repeat the temporary path above; duplicates do no harm, as one matching root
    // is enough.
    for (const auto location : {QStandardPaths::TempLocation, QStandardPaths::CacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        if (!path.isEmpty()) {
            roots.append(path);
        }
    }
    co_return roots;
}

QCoro::Task<std::optional<QString>> defaultScannerDir()
{
    co_return std::nullopt;
}

QCoro::Task<QStringList> noRoots()
{
    co_return QStringList();
}

// Loads the places once and hands them to every waiting test; a failing provider only shrinks
// them (fewer roots, no scanner folder).
QCoro::Task<void> loadPlaces(std::shared_ptr<CaptureSourceCleaner::State> state,
                             std::shared_ptr<QPromise<CaptureSourceCleaner::Roots>> promise)
{
    QStringList roots;
    std::optional<QString> scannerDir;
    // Each provider has its own try block, so the failure of one keeps the answer of the other.
    try {
        roots = co_await state->places.disposableRoots();
    } catch (...) { }
    try {
        scannerDir = co_await state->places.scannerOutputDir();
    } catch (...) { }
    CaptureSourceCleaner::Roots places;
    try {
        const auto resolve = [roots, scannerDir] { return resolvePlaces(roots, scannerDir); };
        places = co_await runInBackground(resolve);
    } catch (...) { }
    // Reached after any failure above, with empty places if need be; without a result the waiting
    // tests would never resume.
    promise->addResult(places);
    promise->finish();
}

} // namespace

CaptureSourceCleaner::CaptureSourceCleaner()
    : CaptureSourceCleaner(Places{})
{ }

CaptureSourceCleaner::CaptureSourceCleaner(Places places)
    : state_(std::make_shared<State>())
{
    // Both providers are filled in before the state is used, so loadPlaces can call them without a
    // test.
    if (!places.disposableRoots) {
        places.disposableRoots = defaultRoots;
    }
    if (!places.scannerOutputDir) {
        places.scannerOutputDir = defaultScannerDir;
    }
    state_->places = std::move(places);
}

CaptureSourceCleaner CaptureSourceCleaner::none()
{
    return CaptureSourceCleaner(Places{noRoots, defaultScannerDir});
}

QCoro::Task<CaptureSourceCleaner::Roots> CaptureSourceCleaner::loadedRoots() const
{
    const std::shared_ptr<State> state = state_;
    if (!state->loading) {
        auto promise = std::make_shared<QPromise<Roots>>();
        promise->start();
        // Stored before loadPlaces starts, because a QCoro task runs at once up to its first
        // suspension. The task is not awaited here; it holds its own shared pointers to the state
        // and the promise.
        state->loading = promise->future();
        loadPlaces(state, promise);
    }
    const QFuture<Roots> loading = *state->loading;
    co_return co_await loading;
}

QCoro::Task<bool> CaptureSourceCleaner::isDisposableTarget(QString target, QStringList protectedPaths) const
{
    const Roots places = co_await loadedRoots();
    for (const QString &path : std::as_const(protectedPaths)) {
        if (!isPlainAbsolute(path)) {
            co_return false;
        }
    }
    // The target is already a real path, so the protected paths must be resolved too, or a
    // protected folder reached through a link would not be recognised.
    const auto resolve = [protectedPaths] { return resolveAll(protectedPaths); };
    const QStringList protectedReal = co_await runInBackground(resolve);
    // Protection is tested before the places, so a protected file stays even inside the temporary
    // folder.
    for (const QString &path : protectedReal) {
        if (samePath(target, path) || isWithin(path, target)) {
            co_return false;
        }
    }
    for (const QString &root : places.roots) {
        if (isWithin(root, target)) {
            co_return true;
        }
    }
    // Here the file must lie directly in the scanner folder, not deeper, and bear a scanner-made
    // name; the roots above ask for neither.
    co_return (places.scannerDir && samePath(parentOf(target), *places.scannerDir)
               && isScannerFileName(QFileInfo(target).fileName()));
}

QCoro::Task<void> CaptureSourceCleaner::deleteIfDisposable(QString path, QStringList protectedPaths) const
{
    // A copy shares the places and keeps them alive should this cleaner go away meanwhile.
    const CaptureSourceCleaner self = *this;
    try {
        if (!isPlainAbsolute(path)) {
            co_return;
        }
        const auto resolve = [path] { return realFilePath(path); };
        const std::optional<QString> real = co_await runInBackground(resolve);
        if (!real || !co_await self.isDisposableTarget(*real, protectedPaths)) {
            co_return;
        }
        // Takes the resolved path that was just tested, not the caller's path, which may pass
        // through links.
        const auto remove = [file = *real] { removeWithoutFollowing(file); };
        co_await runInBackground(remove);
    } catch (...) {
        // Cleaning is best effort: the file simply stays.
    }
}

} // namespace paginor
