/*
 * Times the gaps between ticks of a repeating timer to show how long the thread's event loop was
 * held up. The constructor opens a first stage and starts the clock and timer. From then on tick()
 * charges each gap to the newest stage, which enterStage() replaces. report() only reads the
 * stages and folds them into totals.
 */
#include "ui_stall_probe.h"

#include <algorithm>
#include <cmath>

namespace paginor::bench {

namespace {

// Keeps three decimals: 12.34567 becomes 12.346.
double rounded(double ms)
{
    return std::round(ms * 1000.0) / 1000.0;
}

} // namespace

UiStallProbe::UiStallProbe()
{
    // tick() writes to the last stage, so the list must hold one before the timer starts.
    stages_.append(Stage{QStringLiteral("start")});
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    clock_.start();
    lastTickNs_ = clock_.nsecsElapsed();
    timer_.start();
}

void UiStallProbe::enterStage(const QString &name)
{
    stages_.append(Stage{name});
}

void UiStallProbe::tick()
{
    const qint64 now = clock_.nsecsElapsed();
    const double gapMs = double(now - lastTickNs_) / 1e6;
    lastTickNs_ = now;
    // A gap counts whole for the stage current when it ends: a 120 ms block begun just before
    // enterStage() is one stall of the new stage.
    Stage &stage = stages_.last();
    ++stage.ticks;
    stage.longestMs = std::max(stage.longestMs, gapMs);
    if (gapMs > stallMs)
        ++stage.stalls;
}

OrderedJson UiStallProbe::report() const
{
    int ticks = 0;
    int stalls = 0;
    double longest = 0;
    OrderedJson byStage = OrderedJson::object();
    for (const Stage &stage : stages_) {
        ticks += stage.ticks;
        stalls += stage.stalls;
        longest = std::max(longest, stage.longestMs);
        OrderedJson entry = OrderedJson::object();
        entry.insert(QStringLiteral("ticks"), stage.ticks);
        entry.insert(QStringLiteral("longest_gap_ms"), rounded(stage.longestMs));
        entry.insert(QStringLiteral("gaps_over_50ms"), stage.stalls);
        byStage.insert(stage.name, std::move(entry));
    }
    OrderedJson line = OrderedJson::object();
    line.insert(QStringLiteral("stage"), QStringLiteral("ui-stalls"));
    line.insert(QStringLiteral("interval_ms"), intervalMs);
    line.insert(QStringLiteral("ticks"), ticks);
    line.insert(QStringLiteral("longest_gap_ms"), rounded(longest));
    line.insert(QStringLiteral("gaps_over_50ms"), stalls);
    line.insert(QStringLiteral("by_stage"), std::move(byStage));
    return line;
}

} // namespace paginor::bench
