#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace paginor {

// Starts a program with a list of arguments (never through a shell), waits for it to end
// and answers its exit code; nothing when it could not be started or did not exit normally.
using ProcessRunner = std::function<QCoro::Task<std::optional<int>>(QString program, QStringList arguments)>;

// Runs through `runner` and answers the exit code; nothing when there is no runner, or it
// failed or threw.
QCoro::Task<std::optional<int>> exitCodeOf(const ProcessRunner &runner, QString program, QStringList arguments);

// The platform's runner: QProcess in the current working folder with the process's
// environment; the program's output is discarded.
ProcessRunner platformProcessRunner();

} // namespace paginor
