#include "orderly_end.h"

#include "infrastructure/services/end_signals.h"
#include "infrastructure/services/storage/app_temp_dir.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace paginor::host {

namespace {

// How long the window has to close before the loop is ended without it.
constexpr int kCloseGraceMs = 5000;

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

// Also runs when something ends the process with exit(): the background work is not waited
// for then, as the process goes at once.
void removeRunFolderAtExit()
{
    AppTempDir::removeRunFolder();
}

QtMessageHandler previousHandler = nullptr;

// Qt's X11 back-end says the connection broke just before it calls exit(), from whichever
// thread noticed: often the render thread, inside Xlib, while the main thread waits for that
// very thread to finish a frame. exit() would then run the teardown on the render thread under
// a main thread that never returns: it crashes, or hangs for good (a lock taken in a
// destructor), keeping a process without a window alive. So the run's folder goes first and
// the process ends at once, with the status Qt would give it. Nothing is lost by skipping the
// teardown: settings and drafts are on disk as soon as they change.
void watchForLostDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool displayLost = message.startsWith(QLatin1String("The X11 connection broke"));
    if (displayLost)
        AppTempDir::removeRunFolder();
    if (previousHandler)
        previousHandler(type, context, message);
    if (displayLost) {
        std::fflush(nullptr);
        _exit(EXIT_FAILURE);
    }
}

} // namespace

void OrderlyEnd::install()
{
    std::atexit(removeRunFolderAtExit);
    previousHandler = qInstallMessageHandler(watchForLostDisplay);
    EndSignals::install(closeWindows);
}

void OrderlyEnd::finish()
{
    QThreadPool::globalInstance()->waitForDone();
    AppTempDir::removeRunFolder();
}

} // namespace paginor::host
