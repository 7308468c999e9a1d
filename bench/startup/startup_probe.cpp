// A toolkit plug-in that times a program's start from outside its code: loaded through
// QT_QPA_GENERIC_PLUGINS=paginorstartupprobe (with QT_PLUGIN_PATH pointing here), it writes
// one JSON line with the milliseconds from the process's start (PAGINOR_PROBE_START_NS, the
// launch time in CLOCK_REALTIME nanoseconds, else the kernel's start time) to the first
// frame of the first Qt Quick window and, with PAGINOR_PROBE_UNTIL=home, to the first frame
// that shows the home screen; then it ends the process.
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The process's start on the CLOCK_REALTIME scale, in milliseconds.
double startMs()
{
    if (const char *given = std::getenv("PAGINOR_PROBE_START_NS"))
        return std::strtod(given, nullptr) / 1e6;
    // Field 22 of /proc/self/stat: start time in clock ticks after boot.
    FILE *stat = std::fopen("/proc/self/stat", "r");
    unsigned long long ticks = 0;
    if (stat) {
        char buffer[1024];
        const size_t read = std::fread(buffer, 1, sizeof buffer - 1, stat);
        std::fclose(stat);
        buffer[read] = 0;
        const char *p = std::strrchr(buffer, ')');
        for (int field = 2; p && field < 22; ++field)
            p = std::strchr(p + 1, ' ');
        if (p)
            ticks = std::strtoull(p + 1, nullptr, 10);
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double bootedMsAgo = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
    return nowMs() - bootedMsAgo + ticks * 1e3 / sysconf(_SC_CLK_TCK);
}

bool showsHome(QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("HomePage")))
        return true;
    for (QQuickItem *child : item->childItems()) {
        if (showsHome(child))
            return true;
    }
    return false;
}

class StartupProbe : public QObject
{
public:
    explicit StartupProbe(QObject *parent)
        : QObject(parent)
        , start_(startMs())
        , untilHome_(qgetenv("PAGINOR_PROBE_UNTIL") == "home")
    {
        connect(&poll_, &QTimer::timeout, this, &StartupProbe::look);
        poll_.start(5);
    }

private:
    void look()
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            auto *quick = qobject_cast<QQuickWindow *>(window);
            if (quick && !window_) {
                window_ = quick;
                connect(quick, &QQuickWindow::frameSwapped, this, &StartupProbe::swapped, Qt::DirectConnection);
            }
        }
        if (window_ && untilHome_ && !homeShown_ && showsHome(window_->contentItem()))
            homeShown_ = true;
    }

    // On the render thread.
    void swapped()
    {
        const double at = nowMs() - start_;
        double expected = 0;
        firstFrame_.compare_exchange_strong(expected, at);
        if (!untilHome_ || homeShown_)
            finish(firstFrame_.load(), untilHome_ ? at : 0);
    }

    void finish(double firstFrame, double home)
    {
        static std::atomic_flag done = ATOMIC_FLAG_INIT;
        if (done.test_and_set())
            return;
        if (untilHome_)
            std::printf("{\"first_frame_ms\":%.1f,\"home_ms\":%.1f}\n", firstFrame, home);
        else
            std::printf("{\"first_frame_ms\":%.1f}\n", firstFrame);
        std::fflush(stdout);
        _exit(0);
    }

    const double start_;
    const bool untilHome_;
    QTimer poll_;
    QQuickWindow *window_ = nullptr;
    std::atomic<bool> homeShown_{false};
    std::atomic<double> firstFrame_{0};
};

class StartupProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

public:
    QObject *create(const QString &, const QString &) override { return new StartupProbe(qApp); }
};

} // namespace

#include "startup_probe.moc"
