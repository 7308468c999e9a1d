#pragma once

#include "domain/entities/host_os.h"

#include <QCoroTask>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <optional>

namespace paginor {

// Chooses the folder that holds the documents folder: the home folder on desktop hosts,
// the platform's storage folders elsewhere. The folder lookups are passed in so that any
// folders can stand in for the platform's.
class DocumentsRootLocator
{
public:
    using FolderLookup = std::function<QCoro::Task<QString>()>;
    using OptionalFolderLookup = std::function<QCoro::Task<std::optional<QString>>()>;

    DocumentsRootLocator(HostOs hostOs, QProcessEnvironment environment, OptionalFolderLookup externalStorage,
                         FolderLookup applicationDocuments, FolderLookup applicationSupport);

    // The build's host, this process's environment and the platform's standard folders.
    static DocumentsRootLocator forCurrentProcess();

    // "USERPROFILE" on Windows, "HOME" on macOS and Linux, unchanged; nothing on mobile hosts
    // or when the variable is missing or blank.
    static std::optional<QString> desktopHome(HostOs hostOs, const QProcessEnvironment &environment);

    QCoro::Task<QString> parentDirectory() const;

    HostOs hostOs() const { return hostOs_; }
    const QProcessEnvironment &environment() const { return environment_; }

private:
    HostOs hostOs_;
    QProcessEnvironment environment_;
    OptionalFolderLookup externalStorage_;
    FolderLookup applicationDocuments_;
    FolderLookup applicationSupport_;
};

} // namespace paginor
