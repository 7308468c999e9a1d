/*
 * Simulates video loading and playback without media, so a test decides when and how each load
 * ends. initialize waits on the load answer, finishLoad gives it, and settleVideoLoads then turns
 * the event loop so that waiting code can go on. The factory hands ownership to the caller and
 * keeps weak pointers for the test to reach the controllers.
 */
#pragma once

#include "presentation/navigation/pending_answer.h"
#include "presentation/pages/tutorials/video_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QUrl>

namespace paginor::test {

// A video controller whose load the test settles: `finishLoad(true)` makes it playable,
// `finishLoad(false)` fails it. Records seeks and playback.
class FakeVideoController : public VideoController
{
public:
    explicit FakeVideoController(QUrl url)
        : url(std::move(url))
    { }
    // Answers a load that is still waiting, so its coroutine ends with a failure instead of
    // staying suspended for ever.
    ~FakeVideoController() override { load.give(false); }

    QCoro::Task<void> initialize() override
    {
        // The controller may be destroyed during the wait. The guard and the local copy of the
        // answer live in the coroutine, so nothing after the wait touches a member; a load
        // answered true still fails if the controller has gone.
        QPointer<FakeVideoController> self(this);
        const PendingAnswer waiting = load;
        const QVariant loaded = co_await waiting.wait();
        if (!self || !loaded.toBool())
            throw VideoLoadException("fake load failed");
    }
    QCoro::Task<void> seekTo(qint64 ms) override
    {
        seeks << ms;
        position = ms;
        co_return;
    }
    void play() override
    {
        playing = true;
        emit changed();
    }
    void pause() override
    {
        playing = false;
        emit changed();
    }
    void stop() override
    {
        playing = false;
        stopped = true;
    }
    void setPosition(qint64 ms) override
    {
        // Goes into the same list as seekTo, so a test sees both kinds of jump in call order.
        seeks << ms;
        position = ms;
    }
    qint64 positionMs() const override { return position; }
    qint64 durationMs() const override { return 168000; }
    double bufferProgress() const override { return 0.5; }
    bool isPlaying() const override { return playing; }
    bool isBuffering() const override { return false; }
    double aspectRatio() const override { return 16.0 / 9.0; }
    void setVideoOutput(QObject *) override { }

    void finishLoad(bool loaded) { load.give(loaded); }

    QUrl url;
    PendingAnswer load;
    QList<qint64> seeks;
    qint64 position = 0;
    bool playing = false;
    bool stopped = false;
};

// Lets awaited loads resume and released controllers go.
inline void settleVideoLoads()
{
    // Resumed code can post more events or deletions, hence several rounds. Deferred deletions are
    // sent explicitly because processEvents alone may leave them queued.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Makes fake controllers and keeps a (weak) handle on each.
struct FakeVideoControllers
{
    std::unique_ptr<VideoController> make(const QUrl &url)
    {
        auto controller = std::make_unique<FakeVideoController>(url);
        // Recorded before ownership passes on. The entry turns null when the controller is
        // destroyed but stays in the list, so its size still counts every controller made.
        made << controller.get();
        return controller;
    }

    QList<QPointer<FakeVideoController>> made;
};

} // namespace paginor::test
