#pragma once

#include "domain/entities/folder_scan.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace paginor {

// Lets the user choose a folder and collects every importable file in it, recursively, for the
// Piedade batch to import one by one. Touches no file. Failures are FolderImportExceptions.
class FolderImportService
{
public:
    // The host's folder chooser: the chosen folder, or none when the user cancels.
    using FolderChooser = std::function<QCoro::Task<std::optional<QString>>()>;

    // A folder holds at most this many importable files.
    static constexpr int kMaxFiles = 200;

    FolderImportService(bool includePdfs, bool includeHeic, FolderChooser chooser = {});

    // Lower-case extensions without the dot: jpg, jpeg, png, then heic and heif, then pdf.
    QStringList allowedExtensions() const;

    // The chosen folder or none; a missing or failing chooser fails with `unavailable`.
    QCoro::Task<std::optional<QString>> pickFolder() const;

    // Every importable file under the folder, hidden names and system folders left out, links
    // never followed; fails with `empty`, `tooMany` (a 201st file) or `unreadable` (the folder
    // itself cannot be listed). Sub-folders that cannot be listed are skipped.
    QCoro::Task<FolderScan> scan(QString folderPath) const;

    struct Entry
    {
        QString key; // relative to the chosen folder, "/" between levels
        QString path; // absolute
    };
    struct Walk;

private:
    QCoro::Task<void> collect(QString folder, QString prefix, Walk *walk, bool isTop) const;

    bool includePdfs_;
    bool includeHeic_;
    FolderChooser chooser_;
};

} // namespace paginor
