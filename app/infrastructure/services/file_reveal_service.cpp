/*
 * Shows a file in the host's file manager by running a separate program. `commandFor` picks the
 * program and shapes the path by the rules of the host it is given, and `reveal` runs that command
 * through the stored runner and turns the exit code into a yes or no.
 */
#include "infrastructure/services/file_reveal_service.h"

#include <QDir>

#include <utility>

namespace paginor {

FileRevealService::FileRevealService(HostOs hostOs, ProcessRunner runner)
    : hostOs_(hostOs)
    , runner_(std::move(runner))
{ }

std::optional<FileRevealService::Command> FileRevealService::commandFor(HostOs hostOs, const QString &path)
{
    switch (hostOs) {
    case HostOs::macos:
        return Command{QStringLiteral("open"), {QStringLiteral("-R"), path}};
    case HostOs::linux:
        // xdg-open cannot select a file, so it opens the folder that holds it.
        return Command{QStringLiteral("xdg-open"), {posixParent(path)}};
    case HostOs::windows:
        return Command{QStringLiteral("explorer"), {QStringLiteral("/select,") + windowsNormalPath(path)}};
    case HostOs::android:
    case HostOs::ios:
        break;
    }
    return std::nullopt;
}

QCoro::Task<bool> FileRevealService::reveal(QString path) const
{
    const std::optional<Command> command = commandFor(hostOs_, path);
    if (!command)
        co_return false;
    const std::optional<int> exitCode = co_await exitCodeOf(runner_, command->program, command->arguments);
    // No exit code counts as not shown, even on Windows, where any code at all is accepted below.
    if (!exitCode)
        co_return false;
    // Explorer answers 1 even when it did show the file.
    co_return hostOs_ == HostOs::windows || *exitCode == 0;
}

QString FileRevealService::posixParent(const QString &path)
{
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    // `end` leaves out trailing slashes, so "/a/b//" is searched back from "b" and gives "/a"
    // instead of "/a/b".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), end - 1);
    if (slash < 0)
        return QStringLiteral(".");
    qsizetype parentEnd = slash;
    while (parentEnd > 0 && path.at(parentEnd - 1) == QLatin1Char('/'))
        --parentEnd;
    return parentEnd == 0 ? QStringLiteral("/") : path.left(parentEnd);
}

QString FileRevealService::windowsNormalPath(const QString &path)
{
    QString forward = path;
    forward.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A network path keeps its two leading separators, which cleanPath would merge.
    const bool network = forward.startsWith(QLatin1String("//"));
    // One leading slash is taken off before cleaning and put back after: "//server/a/../b" is
    // cleaned as "/server/a/../b" to "/server/b", and ends as "\\server\b".
    QString clean = QDir::cleanPath(network ? forward.mid(1) : forward);
    if (network)
        clean.prepend(QLatin1Char('/'));
    clean.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return clean;
}

} // namespace paginor
