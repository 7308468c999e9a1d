#pragma once

#include "presentation/navigation/pending_answer.h"
#include "presentation/pages/tutorials/video_controller.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace paginor {

// A tutorial video played by Qt Multimedia. Loading has a bound: a connection that stalls
// (a host that accepts and never answers) fails after `loadBound` instead of spinning on.
class MediaPlayerVideoController : public VideoController
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLoadBound{20000};

    explicit MediaPlayerVideoController(QUrl url, std::chrono::milliseconds loadBound = kLoadBound,
                                        QObject *parent = nullptr);
    ~MediaPlayerVideoController() override;

    QCoro::Task<void> initialize() override;
    QCoro::Task<void> seekTo(qint64 ms) override;
    void play() override { player_.play(); }
    void pause() override { player_.pause(); }
    void stop() override;
    void setPosition(qint64 ms) override { player_.setPosition(ms); }

    qint64 positionMs() const override { return player_.position(); }
    qint64 durationMs() const override { return player_.duration(); }
    double bufferProgress() const override { return player_.bufferProgress(); }
    bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    bool isBuffering() const override;
    double aspectRatio() const override;
    void setVideoOutput(QObject *output) override { player_.setVideoOutput(output); }

private:
    void settleLoad(bool loaded);

    QUrl url_;
    QMediaPlayer player_;
    QAudioOutput audio_;
    QTimer loadBound_;
    // Given once the load has an outcome (or this controller is released).
    PendingAnswer loaded_;
};

} // namespace paginor
