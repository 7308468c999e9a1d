#pragma once

#include "core/utils/ordered_json.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>

namespace paginor::bench {

// A 10 ms timer on the calling (user-interface) thread that keeps, for each stage of a run,
// the longest time between two of its ticks: whatever blocks the thread's event loop shows
// up as a gap well above the interval.
class UiStallProbe
{
public:
    static constexpr int intervalMs = 10;
    static constexpr double stallMs = 50.0;

    UiStallProbe();

    // Gaps that end from now on count for `name`.
    void enterStage(const QString &name);
    // One JSON object: ticks, the longest gap overall and per stage, and the gaps above
    // stallMs.
    OrderedJson report() const;

private:
    struct Stage
    {
        QString name;
        int ticks = 0;
        double longestMs = 0;
        int stalls = 0;
    };

    void tick();

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastTickNs_ = 0;
    QList<Stage> stages_;
};

} // namespace paginor::bench
