#pragma once

#include "domain/entities/host_os.h"
#include "infrastructure/services/process_runner.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace paginor {

// Opens a file or a web address with the system's default application.
class SystemOpenerService
{
public:
    // Asks the toolkit's own desktop services; true when they report success.
    using DesktopOpener = std::function<bool(const QUrl &)>;

    // `desktop` serves the hosts that have no opener program to run; by default the toolkit's.
    SystemOpenerService(HostOs hostOs, ProcessRunner runner, DesktopOpener desktop = {});

    // True only when the system reported that it opened `url`: where an opener program is
    // run, its exit status 0. Never fails; never waits on the user-interface thread.
    QCoro::Task<bool> open(QUrl url) const;

    // The opener program a host runs on `url`, with its arguments; none where the toolkit
    // asks the system itself.
    struct Command
    {
        QString program;
        QStringList arguments;
    };
    static std::optional<Command> commandFor(HostOs hostOs, const QUrl &url);

private:
    HostOs hostOs_;
    ProcessRunner runner_;
    DesktopOpener desktop_;
};

} // namespace paginor
