#pragma once

#include <QString>

namespace paginor {

// The application's private temporary folder, <system temp>/paginor-<uid>: every temporary
// file of the program goes there, never at a fixed name in the shared temporary folder. Each
// run works in a folder of its own inside it, "run-XXXXXX", which holds a lock file locked
// (flock) for the life of the process: the kernel drops the lock however the process ends, so
// a later start can tell the folder of a run that died from one of a run still going.
class AppTempDir
{
public:
    // The private folder shared by every run. Creates it with mode 0700 when missing and checks
    // it on every call: a symbolic link, something that is not a folder, or a folder owned by
    // another user is refused with a FileSystemException; a folder of ours with wider
    // permissions is narrowed back to 0700. Safe to call from any thread.
    static QString root();
    // This run's own folder inside the private folder, made (and locked) at the first call and
    // made again should it have been removed; after removeRunFolder it throws
    // FileSystemException instead. Safe to call from any thread.
    static QString path();
    // The end of an orderly run: removes this run's folder with everything in it (the
    // Piedade session's photos included) and lets its lock go, then the private folder
    // itself when nothing else is left in it. Never fails.
    static void removeRunFolder();
    // The start-up sweep: removes, with everything in them (links removed as links, never
    // followed), the run folders whose lock no living process holds, "run-" folders and the
    // "new-" folders of runs killed before they named theirs. Never fails; gives the number of
    // folders removed.
    static int clearEarlierRuns();
    // True for a run folder's lock file ("run-" or "new-"), which clearing the caches must
    // leave in place.
    static bool isRunLock(const QString &path);
};

} // namespace paginor
