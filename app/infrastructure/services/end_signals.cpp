#include "infrastructure/services/end_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace paginor {

#ifdef Q_OS_UNIX

namespace {

// The ends of the pair from the handler to the loop: written there, read here.
int endPair[2] = {-1, -1};

void onSignal(int)
{
    // Only what is safe in a handler: one byte down a non-blocking socket, errno kept.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endPair[0], &byte, 1);
    errno = saved;
}

} // namespace

void EndSignals::install(std::function<void()> end)
{
    if (endPair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, endPair) != 0)
        return;
    auto *notifier = new QSocketNotifier(endPair[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
        char bytes[16];
        while (::read(endPair[1], bytes, sizeof bytes) > 0) { }
        end();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

#else

void EndSignals::install(std::function<void()>) { }

#endif

} // namespace paginor
