/*
 * Adds up file sizes below the documents folder and the cache folders, and deletes cached files
 * while counting the bytes freed. Each job walks its folders recursively in a background worker,
 * and the coroutine awaits the number. The documents walk follows links, the cache walks do not.
 * An exception in a worker ends its walk, and the total reached so far is still the answer.
 */
#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/background_worker.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/storage_files.h"

// The sizes the settings screen shows, and the emptying of the caches.

namespace paginor {

using Links = StorageFiles::Links;
using ListingErrors = StorageFiles::ListingErrors;

QCoro::Task<qint64> StorageService::getDocumentsSize()
{
    const std::optional<QString> documentsFolder = co_await documentsPathIfAny();
    if (!documentsFolder)
        co_return 0;
    // The path is copied into the closure, so the worker reads its own string.
    const auto work = [documents = *documentsFolder] {
        qint64 total = 0;
        try {
            StorageFiles::walkFiles(documents, true, Links::follow, ListingErrors::raise,
                                    [&total](const StorageFiles::FileEntry &entry) { total += entry.size; });
        } catch (...) { }
        return total;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<qint64> StorageService::getCacheSize()
{
    const auto work = [] {
        qint64 total = 0;
        // One try surrounds the whole loop: a listing error in one folder also skips the folders
        // after it, but the bytes already added stay in the total.
        try {
            for (const QString &folder : cacheFolders()) {
                StorageFiles::walkFiles(folder, true, Links::noFollow, ListingErrors::raise,
                                        [&total](const StorageFiles::FileEntry &entry) { total += entry.size; });
            }
        } catch (...) { }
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
                                            // Caught per file, so the walk goes on after a failed
                                            // deletion: of files of 10, 20 and 30 bytes with the
                                            // second one failing, 40 is returned.
                                            try {
                                                if (StorageFiles::removeFile(entry.path))
                                                    freed += entry.size;
                                            } catch (const FileSystemException &) { }
                                        });
            }
        } catch (...) { }
        return freed;
    };
    co_return co_await runInBackground(work);
}

} // namespace paginor
