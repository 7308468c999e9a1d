#pragma once

#include <QCoroTask>
#include <QObject>

#include <stdexcept>

namespace paginor {

// A video that could not be loaded, sought to its start or started.
class VideoLoadException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One network video as the tutorial player needs it: load, seek, play and pause, where it is,
// and a surface to draw on. `changed` follows every change of its playing state.
class VideoController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Completes once the video can play; throws VideoLoadException when it cannot.
    virtual QCoro::Task<void> initialize() = 0;
    // Moves to `ms` before playback starts; throws VideoLoadException when it cannot.
    virtual QCoro::Task<void> seekTo(qint64 ms) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Ends playback for good before the controller is released.
    virtual void stop() = 0;
    // A drag of the progress bar.
    virtual void setPosition(qint64 ms) = 0;

    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;
    // How far the video has loaded, 0 to 1.
    virtual double bufferProgress() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isBuffering() const = 0;
    // Width over height of the picture; 0 before it is known.
    virtual double aspectRatio() const = 0;
    // The QML VideoOutput that shows the picture (none detaches it).
    virtual void setVideoOutput(QObject *output) = 0;

signals:
    void changed();
};

} // namespace paginor
