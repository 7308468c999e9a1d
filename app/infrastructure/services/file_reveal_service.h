#pragma once

#include "domain/entities/host_os.h"
#include "infrastructure/services/process_runner.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

// Shows a file in the system's file manager.
class FileRevealService
{
public:
    FileRevealService(HostOs hostOs, ProcessRunner runner);

    // True when the file manager was asked to show the file; never fails.
    QCoro::Task<bool> reveal(QString path) const;

    // What `reveal` runs on a host: the program and its arguments; nothing where the host
    // has no file manager to ask.
    struct Command
    {
        QString program;
        QStringList arguments;
    };
    static std::optional<Command> commandFor(HostOs hostOs, const QString &path);

    // The folder that holds `path`, by POSIX rules ("." for a bare name, "/" at the root).
    static QString posixParent(const QString &path);
    // `path` with backslashes and "." and ".." resolved, as Windows writes it.
    static QString windowsNormalPath(const QString &path);

private:
    HostOs hostOs_;
    ProcessRunner runner_;
};

} // namespace paginor
