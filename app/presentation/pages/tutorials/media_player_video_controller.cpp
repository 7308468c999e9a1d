/*
 * Turns the status signals of QMediaPlayer into one awaited load result and passes its other
 * changes on as changed. initialize sets the source and waits on loaded_; a media status, a player
 * error, the timer, stop or the destructor supplies the outcome. A false outcome becomes a
 * VideoLoadException for the caller.
 */
#include "presentation/pages/tutorials/media_player_video_controller.h"

#include <QMediaMetaData>
#include <QPointer>
#include <QSize>

namespace paginor {

MediaPlayerVideoController::MediaPlayerVideoController(QUrl url, std::chrono::milliseconds loadBound, QObject *parent)
    : VideoController(parent)
    , url_(std::move(url))
{
    player_.setAudioOutput(&audio_);
    loadBound_.setSingleShot(true);
    loadBound_.setInterval(loadBound);
    connect(&loadBound_, &QTimer::timeout, this, [this] { settleLoad(false); });
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // BufferingMedia counts as loaded here although isBuffering also reports it: playback can
        // begin while data still arrives.
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
            || status == QMediaPlayer::BufferingMedia)
            settleLoad(true);
        else if (status == QMediaPlayer::InvalidMedia)
            settleLoad(false);
        emit changed();
    });
    connect(&player_, &QMediaPlayer::errorOccurred, this, [this] { settleLoad(false); });
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, &VideoController::changed);
    connect(&player_, &QMediaPlayer::positionChanged, this, &VideoController::changed);
    connect(&player_, &QMediaPlayer::durationChanged, this, &VideoController::changed);
    connect(&player_, &QMediaPlayer::bufferProgressChanged, this, &VideoController::changed);
    connect(&player_, &QMediaPlayer::metaDataChanged, this, &VideoController::changed);
}

MediaPlayerVideoController::~MediaPlayerVideoController()
{
    // A load still waited for ends as a failure; its waiter sees this controller gone.
    loaded_.give(false);
}

void MediaPlayerVideoController::settleLoad(bool loaded)
{
    loadBound_.stop();
    loaded_.give(loaded);
}

QCoro::Task<void> MediaPlayerVideoController::initialize()
{
    QPointer<MediaPlayerVideoController> self(this);
    // The coroutine keeps its own copy, because the wait may outlast this object and with it the
    // loaded_ member.
    const PendingAnswer loaded = loaded_;
    if (!url_.isValid() || url_.isEmpty())
        throw VideoLoadException("no video address");
    // The timer starts before the source is set, so an outcome reported during setSource finds it
    // running and stops it.
    loadBound_.start();
    player_.setSource(url_);
    if (player_.error() != QMediaPlayer::NoError)
        settleLoad(false);
    const QVariant outcome = co_await loaded.wait();
    if (!self || !outcome.toBool())
        throw VideoLoadException("the video could not be loaded");
}

QCoro::Task<void> MediaPlayerVideoController::seekTo(qint64 ms)
{
    player_.setPosition(ms);
    co_return;
}

void MediaPlayerVideoController::stop()
{
    // Ends a pending initialize with an exception rather than leaving its caller waiting for the
    // bound.
    settleLoad(false);
    player_.stop();
    player_.setVideoOutput(nullptr);
}

bool MediaPlayerVideoController::isBuffering() const
{
    const QMediaPlayer::MediaStatus status = player_.mediaStatus();
    return status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia
        || status == QMediaPlayer::LoadingMedia;
}

double MediaPlayerVideoController::aspectRatio() const
{
    const QSize size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
    // Until the resolution is known the size is invalid and the result is 0. With 1920 by 1080 it
    // is about 1.78; the cast to double prevents an integer division, which would give 1.
    if (size.width() <= 0 || size.height() <= 0)
        return 0;
    return double(size.width()) / size.height();
}

} // namespace paginor
