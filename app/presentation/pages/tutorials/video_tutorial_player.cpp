/*
 * Loads one video through a controller made by a factory, seeks it to the start second and plays
 * it, keeping a status the view can follow. create calls start, which makes the controller and
 * launches the coroutine run; run ends in Ready or Error. Only the controller held in controller_
 * may change that status, so late replies of replaced or disposed ones are dropped. Playback
 * commands need Ready and a held controller.
 */
#include "presentation/pages/tutorials/video_tutorial_player.h"

#include "core/constants/tutorial_catalog.h"
#include "presentation/pages/tutorials/media_player_video_controller.h"

namespace paginor {

VideoTutorialPlayer::ControllerFactory VideoTutorialPlayer::defaultControllerFactory()
{
    return [](const QUrl &url) -> std::unique_ptr<VideoController> {
        return std::make_unique<MediaPlayerVideoController>(url);
    };
}

std::unique_ptr<VideoTutorialPlayer> VideoTutorialPlayer::create(QUrl url, int startSeconds,
                                                                 ControllerFactory controllerFactory)
{
    // The constructor is private, which rules out make_unique. Loading begins before the caller
    // can connect, so the caller has to read the status and not count on a first signal.
    std::unique_ptr<VideoTutorialPlayer> player(
        new VideoTutorialPlayer(std::move(url), startSeconds, std::move(controllerFactory)));
    player->start();
    return player;
}

VideoTutorialPlayer::VideoTutorialPlayer(QUrl url, int startSeconds, ControllerFactory controllerFactory)
    : url_(std::move(url))
    , startSeconds_(startSeconds)
    , controllerFactory_(std::move(controllerFactory))
{ }

VideoTutorialPlayer::~VideoTutorialPlayer()
{
    dispose();
}

void VideoTutorialPlayer::setStatus(Status status)
{
    if (status_ == status)
        return;
    status_ = status;
    emit changed();
}

bool VideoTutorialPlayer::isCurrent(const VideoController *controller) const
{
    return !disposed_ && controller && controller == controller_.get();
}

void VideoTutorialPlayer::release(std::unique_ptr<VideoController> controller)
{
    if (!controller)
        return;
    // Cut first, so that stop() cannot signal back into a player that has let go of this
    // controller.
    controller->disconnect();
    controller->stop();
    // Not deleted inside whatever signal or call brought us here.
    controller.release()->deleteLater();
}

void VideoTutorialPlayer::start()
{
    setStatus(Status::Loading);
    controller_ = controllerFactory_(url_);
    if (!controller_) {
        setStatus(Status::Error);
        return;
    }
    VideoController *controller = controller_.get();
    connect(controller, &VideoController::changed, this, [this, controller] {
        if (isCurrent(controller))
            emit changed();
    });
    if (output_)
        controller->setVideoOutput(output_);
    run(QPointer<VideoController>(controller));
}

QCoro::Task<void> VideoTutorialPlayer::run(QPointer<VideoController> controller)
{
    // The player and the controller can both be destroyed during an await, so guarded pointers are
    // held and the start time is taken beforehand.
    QPointer<VideoTutorialPlayer> self(this);
    const qint64 startMs = qint64(startSeconds_) * 1000;
    bool loaded = true;
    try {
        co_await controller->initialize();
        if (startMs > 0 && controller)
            co_await controller->seekTo(startMs);
    } catch (const VideoLoadException &) {
        // Only noted here, because the check below must come first: the failure of a replaced
        // controller must not show as an error.
        loaded = false;
    }
    if (!self || !controller || !self->isCurrent(controller))
        co_return;
    if (!loaded) {
        setStatus(Status::Error);
        co_return;
    }
    setStatus(Status::Ready);
    controller->play();
}

void VideoTutorialPlayer::retry()
{
    if (disposed_)
        return;
    // The old controller stays alive until the new one exists, so the two cannot share an address
    // and isCurrent can tell them apart.
    std::unique_ptr<VideoController> previous = std::move(controller_);
    start();
    release(std::move(previous));
}

void VideoTutorialPlayer::dispose()
{
    if (disposed_)
        return;
    // Set before the release, so isCurrent already refuses the controller while it stops. status_
    // keeps its value, which is why other methods test controller_ as well.
    disposed_ = true;
    release(std::move(controller_));
}

void VideoTutorialPlayer::setVideoOutput(QObject *output)
{
    // Remembered even without a controller, so start can hand it to the next one; the QPointer
    // turns null if the output is deleted.
    output_ = output;
    if (controller_ && !disposed_)
        controller_->setVideoOutput(output);
}

void VideoTutorialPlayer::seekTo(int seconds)
{
    if (status_ != Status::Ready || !controller_ || disposed_)
        return;
    controller_->setPosition(qint64(seconds) * 1000);
    controller_->play();
}

int VideoTutorialPlayer::positionSeconds() const
{
    if (status_ != Status::Ready || !controller_)
        return startSeconds_;
    return int(controller_->positionMs() / 1000);
}

void VideoTutorialPlayer::togglePlayback()
{
    if (status_ != Status::Ready || !controller_)
        return;
    if (controller_->isPlaying())
        controller_->pause();
    else
        controller_->play();
}

void VideoTutorialPlayer::scrubTo(qint64 ms)
{
    // Clamps at the lower end only: -200 becomes 0. Unlike seekTo, this does not call play.
    if (status_ == Status::Ready && controller_)
        controller_->setPosition(qMax<qint64>(0, ms));
}

bool VideoTutorialPlayer::playing() const
{
    return status_ == Status::Ready && controller_ && controller_->isPlaying();
}

bool VideoTutorialPlayer::buffering() const
{
    return status_ == Status::Ready && controller_ && controller_->isBuffering();
}

qint64 VideoTutorialPlayer::positionMs() const
{
    return controller_ ? controller_->positionMs() : 0;
}

qint64 VideoTutorialPlayer::durationMs() const
{
    return controller_ ? controller_->durationMs() : 0;
}

double VideoTutorialPlayer::bufferProgress() const
{
    return controller_ ? controller_->bufferProgress() : 0;
}

double VideoTutorialPlayer::aspectRatio() const
{
    const double ratio = controller_ ? controller_->aspectRatio() : 0;
    // Zero means the picture's shape is not known yet, or that there is no controller; 16:9 stands
    // in.
    return ratio > 0 ? ratio : 16.0 / 9.0;
}

} // namespace paginor

namespace paginor {

QString VideoTutorialPlayer::timeText() const
{
    // Integer division drops the fraction: 65400 ms gives 65 seconds, shown as 1:05.
    return TutorialCatalog::formatDuration(int(positionMs() / 1000)) + QStringLiteral(" / ")
        + TutorialCatalog::formatDuration(int(durationMs() / 1000));
}

} // namespace paginor
