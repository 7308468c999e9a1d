#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace paginor {

// One run of the program at a time over the same folders: the documents folder, the draft and
// the settings all lie below the home folder, and the start-up sweeps (the documents'
// temporaries, the draft's stale originals, the Piedade and share leftovers) take whatever no
// run of their own holds, so a second run would break the first one's save. The first start
// holds a lock (flock) on a private file named after the home folder, for the life of its
// process: the kernel drops it however the process ends. The file lies in the data folder of
// the home folder itself (~/.local/share/Paginor/Paginor), never in one that the environment
// chooses (XDG_RUNTIME_DIR, XDG_DATA_HOME, TMPDIR): a start from the desktop and one through
// su, ssh or cron find the same file. A later start finds it held, asks the running one through
// the local socket whose place the lock file holds to bring its window forward, and ends.
class SingleRun
{
public:
    // `key`: what the runs that must not overlap share; by default the home folder.
    explicit SingleRun(QString key = homeKey());
    ~SingleRun();
    SingleRun(const SingleRun &) = delete;
    SingleRun &operator=(const SingleRun &) = delete;

    // True when no living run holds the lock: this run holds it from now on, and a later
    // start's call brings its windows forward. False when another living run holds it. A lock
    // that cannot be made at all (no folder for it) lets the run go on alone, with a console
    // line.
    bool claim();
    // For a start that found another run: asks it to bring its window forward. True when it
    // answered within the time.
    bool showRunning(int timeoutMs = 5000) const;
    // What a later start's call does here; by default every window of the run comes forward.
    void setOnShowRequested(std::function<void()> show);

    // The home folder, as the runs over it name it.
    static QString homeKey();
    // Brings every visible window of the application forward, out of the minimised state.
    static void showWindows();

private:
    void listen();

    QString key_;
    QString lockPath_;
    QString socketPath_;
    int lock_ = -1;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onShow_;
};

} // namespace paginor
