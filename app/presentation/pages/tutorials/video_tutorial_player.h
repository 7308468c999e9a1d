#pragma once

#include "presentation/pages/tutorials/video_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace paginor {

// Plays one tutorial video from a start second: loading, then ready (playing) or an error
// with a retry. A late answer of a replaced controller (after a retry) or of a disposed
// player changes nothing. The view reads `status` and the playing state from here.
class VideoTutorialPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tutorial player page")
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    // Numbers to QML, which has no 64-bit integer type; a video's milliseconds fit a double.
    Q_PROPERTY(double positionMs READ positionMs NOTIFY changed)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY changed)
    Q_PROPERTY(double bufferProgress READ bufferProgress NOTIFY changed)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed)
    // "1:05 / 2:48": position and length in whole seconds.
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)

public:
    enum class Status { Loading, Error, Ready };
    Q_ENUM(Status)
    using ControllerFactory = std::function<std::unique_ptr<VideoController>(const QUrl &)>;

    // Qt Multimedia with the standard load bound.
    static ControllerFactory defaultControllerFactory();
    // Starts loading at once.
    static std::unique_ptr<VideoTutorialPlayer>
    create(QUrl url, int startSeconds, ControllerFactory controllerFactory = defaultControllerFactory());
    ~VideoTutorialPlayer() override;

    Status status() const { return status_; }
    const QUrl &url() const { return url_; }
    int startSeconds() const { return startSeconds_; }

    // Only when ready: moves to that whole second, then plays.
    Q_INVOKABLE void seekTo(int seconds);
    // When ready, where the video is in whole seconds; otherwise the start second.
    int positionSeconds() const;
    Q_INVOKABLE void togglePlayback();
    // A drag of the progress bar (ready only).
    Q_INVOKABLE void scrubTo(qint64 ms);
    Q_INVOKABLE void retry();
    // Releases the controller without waiting; no pending start changes anything after.
    void dispose();
    bool disposed() const { return disposed_; }
    // The QML VideoOutput, handed to every controller this player makes.
    Q_INVOKABLE void setVideoOutput(QObject *output);

    bool playing() const;
    bool buffering() const;
    qint64 positionMs() const;
    qint64 durationMs() const;
    double bufferProgress() const;
    double aspectRatio() const;
    QString timeText() const;

signals:
    void changed();

private:
    VideoTutorialPlayer(QUrl url, int startSeconds, ControllerFactory controllerFactory);

    void start();
    QCoro::Task<void> run(QPointer<VideoController> controller);
    bool isCurrent(const VideoController *controller) const;
    void setStatus(Status status);
    static void release(std::unique_ptr<VideoController> controller);

    QUrl url_;
    int startSeconds_;
    ControllerFactory controllerFactory_;
    std::unique_ptr<VideoController> controller_;
    QPointer<QObject> output_;
    Status status_ = Status::Loading;
    bool disposed_ = false;
};

} // namespace paginor
