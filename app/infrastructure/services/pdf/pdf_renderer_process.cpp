/*
 * Runs a helper program as a child process and turns its standard output into a queue of lines
 * that a coroutine takes one at a time. Process signals feed readOutput(), which cuts the bytes
 * into lines_, while nextLine() suspends on a promise until wake() finishes it. The signal
 * handlers and the coroutine share lines_, ended_ and wake_ without a lock, so all calls belong on
 * the object's own thread.
 */
#include "infrastructure/services/pdf/pdf_renderer_process.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <csignal>

#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace paginor {
namespace {

const QString kHelperName = QStringLiteral("paginor-pdf-renderer");

} // namespace

PdfRendererProcess::PdfRendererProcess(qint64 addressSpaceBytes, QObject *parent)
    : QObject(parent)
{
    // Read before the fork, so the child has the right value to compare its parent with.
    const pid_t parentPid = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process_.setChildProcessModifier([addressSpaceBytes, parentPid] {
        const rlimit limit{rlim_t(addressSpaceBytes), rlim_t(addressSpaceBytes)};
        ::setrlimit(RLIMIT_AS, &limit);
        // Killed with the program, even when the program itself is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after prctl(). If it died earlier, the
        // child already has another parent and must leave by itself.
        if (::getppid() != parentPid)
            ::_exit(127);
    });
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    bound_.setSingleShot(true);
    connect(&bound_, &QTimer::timeout, this, &PdfRendererProcess::wake);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &PdfRendererProcess::readOutput);
    connect(&process_, &QProcess::finished, this, [this] {
        // Drained before ended_ is set, so lines written just before the exit still reach
        // nextLine().
        readOutput();
        ended_ = true;
        wake();
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A failed start brings no finished signal, so a waiting reader has to be released here.
        if (error == QProcess::FailedToStart) {
            ended_ = true;
            wake();
        }
    });
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &PdfRendererProcess::kill);
}

PdfRendererProcess::~PdfRendererProcess()
{
    kill();
}

bool PdfRendererProcess::start(const QStringList &arguments)
{
    const QString helper = helperPath();
    if (!QFileInfo(helper).isExecutable())
        return false;
    process_.start(helper, arguments, QIODevice::ReadOnly);
    return process_.waitForStarted();
}

QCoro::Task<std::optional<QByteArray>> PdfRendererProcess::nextLine(std::chrono::milliseconds bound)
{
    // One deadline for the whole call: a wake-up without a line waits only for the time left.
    const QDeadlineTimer deadline(bound);
    while (lines_.isEmpty() && !ended_) {
        const auto left = std::chrono::milliseconds(deadline.remainingTime());
        if (left.count() <= 0)
            break;
        // wake_ holds a single promise, so only one nextLine() may wait at a time.
        QPromise<void> promise;
        QFuture<void> woken = promise.future();
        promise.start();
        wake_.emplace(std::move(promise));
        bound_.start(left);
        co_await woken;
        bound_.stop();
    }
    if (lines_.isEmpty()) {
        kill();
        co_return std::nullopt;
    }
    co_return lines_.takeFirst();
}

void PdfRendererProcess::wake()
{
    if (wake_) {
        wake_->finish();
        wake_.reset();
    }
}

void PdfRendererProcess::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(5000);
    // Set here as well, for the case that the wait above ran out before the process finished.
    ended_ = true;
    wake();
}

void PdfRendererProcess::readOutput()
{
    pending_ += process_.readAllStandardOutput();
    qsizetype end;
    // Bytes after the last line end wait for more: "ab\ncd" queues "ab" and keeps "cd", and a
    // following "e\n" then queues "cde".
    while ((end = pending_.indexOf('\n')) >= 0) {
        lines_.append(pending_.left(end));
        pending_.remove(0, end + 1);
    }
    if (!lines_.isEmpty())
        wake();
}

QString PdfRendererProcess::helperPath()
{
    Dl_info library{};
    // The address of a function in this library lets dladdr() name the file the library was loaded
    // from.
    if (::dladdr(reinterpret_cast<void *>(&PdfRendererProcess::helperPath), &library) != 0 && library.dli_fname) {
        const QString beside = QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath() + u'/' + kHelperName;
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
    return QCoreApplication::applicationDirPath() + u'/' + kHelperName;
}

} // namespace paginor
