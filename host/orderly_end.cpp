#include "orderly_end.h"

#include "infrastructure/services/storage/app_temp_dir.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace paginor::host {

namespace {

// The ends of the pipe from the signal handler to the loop: written there, read here.
int signalPipe[2] = {-1, -1};

// How long the window has to close before the loop is ended without it.
constexpr int kCloseGraceMs = 5000;

void onSignal(int)
{
    // Only what is safe in a handler: one byte down a non-blocking socket, errno kept.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

// Closes every window as its close button does, without the question a batch of unsaved
// documents asks first: there is no one to answer it. Once the last one is closed the loop
// ends; a window that stays open does not hold the end back for long.
void closeWindows()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        if (window->metaObject()->indexOfProperty("closeConfirmed") >= 0)
            window->setProperty("closeConfirmed", true);
        window->close();
    }
    QTimer::singleShot(kCloseGraceMs, QCoreApplication::instance(), &QCoreApplication::quit);
}

// Also runs when Qt ends the process itself (exit on a lost display): the background work is
// not waited for then, as the process goes at once.
void removeRunFolderAtExit()
{
    AppTempDir::removeRunFolder();
}

} // namespace

void OrderlyEnd::install()
{
    std::atexit(removeRunFolderAtExit);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(signalPipe[1], bytes, sizeof bytes) > 0) { }
        closeWindows();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void OrderlyEnd::finish()
{
    QThreadPool::globalInstance()->waitForDone();
    AppTempDir::removeRunFolder();
}

} // namespace paginor::host
