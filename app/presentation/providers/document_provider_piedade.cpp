/*
 * Runs sessions whose originals live in a folder of their own under the temporary directory and
 * are deleted when the session ends. Beginning one ends the previous session's files, clears the
 * memory and names a new folder in piedadeDir_; ending takes that value away before the deletion
 * starts. An import suspended meanwhile recognises its folder as ended by comparing it with
 * piedadeDir_. Source files used during a session are offered for deletion after the action that
 * needed them, whether it succeeded or failed.
 */
#include "presentation/providers/document_provider.h"

#include "core/utils/background_worker.h"
#include "domain/entities/argument_error.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/storage_files.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <QDir>

#include <exception>
#include <utility>

namespace paginor {

namespace {

// Everything in `root` but `keep`; each failure (and a failed listing) is ignored.
void removeAllBut(const QString &root, const QString &keep)
{
    // Both sides are normalised before comparing, so a doubled or trailing slash cannot make the
    // folder to keep look like another one.
    const QString kept = QDir::cleanPath(keep);
    QStringList names;
    try {
        names = StorageFiles::entryNames(root);
    } catch (const FileSystemException &) {
        return;
    }
    for (const QString &name : std::as_const(names)) {
        const QString path = root + u'/' + name;
        if (QDir::cleanPath(path) != kept)
            StorageFiles::removeQuietly(path);
    }
}

} // namespace

QString DocumentProvider::piedadeTempRoot()
{
    return AppTempDir::path() + QStringLiteral("/paginor_piedade");
}

QStringList DocumentProvider::piedadeProtectedPaths()
{
    const QString temp = AppTempDir::path();
    return {temp + QStringLiteral("/paginor_piedade"), temp + QStringLiteral("/paginor_originals")};
}

// Accepts only a form of the Piedade location type and throws otherwise, before anything has
// changed.
void DocumentProvider::beginPiedadeSession(DocumentFormData form)
{
    if (form.locationType() != LocationType::piedade)
        throw ArgumentError(QStringLiteral("O formulário não é do modo Piedade."));
    // Before any change, so that a temporary folder we cannot use changes nothing either.
    const QString folder = piedadeTempRoot() + u'/' + newId();

    // The pending draft of an ordinary document is flushed before the memory is reset, or its last
    // changes would be lost. A running Piedade session is not flushed.
    if (!isPiedadeSession_ && autosave_.isPending())
        flushDraft();
    autosave_.cancel();
    // Not awaited: the task runs at once up to its first suspension, which already clears
    // piedadeDir_. It must therefore come before the new folder is set below, or it would take and
    // delete that one.
    endPiedadeFiles();
    resetMemory();
    isPiedadeSession_ = true;
    piedadeDir_ = folder;
    formData_ = std::move(form);
    emit changed();
}

QCoro::Task<void> DocumentProvider::endPiedadeSession()
{
    if (!isPiedadeSession_)
        co_return;
    autosave_.cancel();
    generator_.clearOcrCache();
    // Started before the reset and awaited after it, so the memory is cleared without waiting for
    // the disk, yet the caller resumes only after the deletion has ended.
    QCoro::Task<void> files = endPiedadeFiles();
    resetMemory();
    co_await std::move(files);
}

QCoro::Task<void> DocumentProvider::endPiedadeFiles()
{
    // Taking the value out means a second call finds no folder and deletes nothing.
    const std::optional<QString> folder = std::exchange(piedadeDir_, std::nullopt);
    isPiedadeSession_ = false;
    if (!folder)
        co_return;
    const QStringList paths{*folder};
    co_await StorageFiles::removeQuietlyInBackground(paths);
}

// Deletes the whole root, so it does nothing during a session, whose folder lies inside it.
QCoro::Task<void> DocumentProvider::clearStalePiedadeOriginals()
{
    if (isPiedadeSession_)
        co_return;
    QString root;
    try {
        root = piedadeTempRoot();
    } catch (...) {
        co_return;
    }
    const QStringList paths{root};
    co_await StorageFiles::removeQuietlyInBackground(paths);
}

// Sweeps out what other sessions left in the root, on a background worker, and hands the same
// folder back. It does not create the folder.
QCoro::Task<QString> DocumentProvider::preparePiedadeDir(QString folder)
{
    const QString root = piedadeTempRoot();
    auto clear = [root, folder] { removeAllBut(root, folder); };
    co_await runInBackground(std::move(clear));
    co_return folder;
}

bool DocumentProvider::isEndedPiedadeDir(const QString &folder) const
{
    QString root;
    try {
        root = QDir::cleanPath(piedadeTempRoot());
    } catch (...) {
        return false;
    }
    const QString path = QDir::cleanPath(folder);
    // The added slash keeps a sibling such as "paginor_piedade2" from matching. Under the root,
    // any folder but the current session's counts as ended: with the session in "b", a path in "a"
    // gives true.
    if (!path.startsWith(root + u'/'))
        return false;
    return !isPiedadeSession_ || !piedadeDir_ || path != QDir::cleanPath(*piedadeDir_);
}

QCoro::Task<void> DocumentProvider::discardPiedadeSources(QStringList paths)
{
    QStringList protectedPaths;
    try {
        protectedPaths = piedadeProtectedPaths();
    } catch (...) {
        // Without knowing what to protect, nothing is deleted.
        co_return;
    }
    for (const QString &path : std::as_const(paths))
        co_await sourceCleaner_.deleteIfDisposable(path, protectedPaths);
}

template<typename T>
QCoro::Task<T> DocumentProvider::discardingPiedadeSources(QStringList paths, std::function<QCoro::Task<T>()> action)
{
    // Read before the action, since the session may end while it runs and its sources must still
    // be dealt with.
    const bool discard = isPiedadeSession_;
    std::exception_ptr failure;
    std::optional<T> result;
    try {
        result = co_await action();
    } catch (...) {
        // Held back so that the sources are handled first; the caller then gets the same
        // exception.
        failure = std::current_exception();
    }
    if (discard)
        co_await discardPiedadeSources(paths);
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*result);
}

// The template's body is visible only here, so the result types used from other source files need
// an instantiation. A new type needs another one.
template QCoro::Task<QList<int>>
    DocumentProvider::discardingPiedadeSources<QList<int>>(QStringList, std::function<QCoro::Task<QList<int>>()>);
template QCoro::Task<int> DocumentProvider::discardingPiedadeSources<int>(QStringList,
                                                                          std::function<QCoro::Task<int>()>);
template QCoro::Task<bool> DocumentProvider::discardingPiedadeSources<bool>(QStringList,
                                                                            std::function<QCoro::Task<bool>()>);

} // namespace paginor
