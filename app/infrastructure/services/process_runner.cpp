/*
 * Runs a child process in a coroutine and folds a failed start, a crash and a standard exception
 * into an empty optional, while a non-zero exit code passes through as a value.
 */
#include "infrastructure/services/process_runner.h"

#include <QCoroProcess>
#include <QProcess>

#include <exception>

namespace paginor {

namespace {

QCoro::Task<std::optional<int>> runProcess(QString program, QStringList arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        co_return std::nullopt;
    // A quick program may have ended already; -1 sets no time limit on the wait.
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(process).waitForFinished(-1);
    // After a crash the exit code means nothing.
    if (process.exitStatus() != QProcess::NormalExit)
        co_return std::nullopt;
    co_return process.exitCode();
}

} // namespace

QCoro::Task<std::optional<int>> exitCodeOf(const ProcessRunner &runner, QString program, QStringList arguments)
{
    if (!runner)
        co_return std::nullopt;
    try {
        // Awaited inside the try: an exception kept in the task is rethrown here, not by the call.
        co_return co_await runner(std::move(program), std::move(arguments));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

ProcessRunner platformProcessRunner()
{
    return runProcess;
}

} // namespace paginor
