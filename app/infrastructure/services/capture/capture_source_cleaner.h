#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace paginor {

// Deletes imported capture files once their pages are ingested, but only where that is safe:
// the file, after resolving its links, lies in a disposable place (the temporary and cache
// folders where pickers and scanners leave their copies, or a configured scanner output folder
// with a scanner-made name) and in no protected path. A file the user chose from his own folders
// is never touched. Best effort: every failure is swallowed.
class CaptureSourceCleaner
{
public:
    using RootsProvider = std::function<QCoro::Task<QStringList>()>;
    using ScannerDirProvider = std::function<QCoro::Task<std::optional<QString>>()>;

    // Where disposable files may lie; an empty provider takes the default: the system temporary
    // folder, the application's temporary and cache folders, and no scanner folder.
    struct Places
    {
        RootsProvider disposableRoots;
        ScannerDirProvider scannerOutputDir;
    };

    CaptureSourceCleaner();
    explicit CaptureSourceCleaner(Places places);

    // No disposable place at all: nothing is ever deleted (desktop hosts).
    static CaptureSourceCleaner none();

    // Deletes the file at `path` (never a folder, never recursively, never through a link) when
    // it is disposable and neither is nor lies in any of `protectedPaths`. A protected path that
    // is not a plain absolute path refuses every deletion of the call. Never fails.
    QCoro::Task<void> deleteIfDisposable(QString path, QStringList protectedPaths) const;

    struct Roots
    {
        QStringList roots;
        std::optional<QString> scannerDir;
    };
    struct State;

private:
    QCoro::Task<Roots> loadedRoots() const;
    QCoro::Task<bool> isDisposableTarget(QString target, QStringList protectedPaths) const;

    // Shared by copies, so the places are loaded once per cleaner.
    std::shared_ptr<State> state_;
};

} // namespace paginor
