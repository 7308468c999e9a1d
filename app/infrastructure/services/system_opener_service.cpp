#include "infrastructure/services/system_opener_service.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <exception>
#include <utility>

namespace paginor {

namespace {

// A file is handed over by its absolute path, so that it never reads as an option.
QString openerArgument(const QUrl &url)
{
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).absoluteFilePath();
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

SystemOpenerService::SystemOpenerService(HostOs hostOs, ProcessRunner runner, DesktopOpener desktop)
    : hostOs_(hostOs)
    , runner_(std::move(runner))
    , desktop_(std::move(desktop))
{
    if (!desktop_)
        desktop_ = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

std::optional<SystemOpenerService::Command> SystemOpenerService::commandFor(HostOs hostOs, const QUrl &url)
{
    switch (hostOs) {
    case HostOs::linux:
        // The toolkit starts xdg-open detached and reports success even when it found no
        // application: its exit status is the only true answer.
        return Command{QStringLiteral("xdg-open"), {openerArgument(url)}};
    case HostOs::macos:
        return Command{QStringLiteral("open"), {openerArgument(url)}};
    case HostOs::windows:
    case HostOs::android:
    case HostOs::ios:
        // There the toolkit asks the system directly and reports its answer.
        break;
    }
    return std::nullopt;
}

QCoro::Task<bool> SystemOpenerService::open(QUrl url) const
{
    if (!url.isValid() || url.isEmpty())
        co_return false;
    const std::optional<Command> command = commandFor(hostOs_, url);
    if (!command) {
        try {
            co_return desktop_(url);
        } catch (const std::exception &) {
            co_return false;
        }
    }
    const std::optional<int> exitCode = co_await exitCodeOf(runner_, command->program, command->arguments);
    co_return (exitCode && *exitCode == 0);
}

} // namespace paginor
