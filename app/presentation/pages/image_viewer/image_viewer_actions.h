#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

class Navigator;

// The app-bar actions of the image viewer, given by whoever opens it; an empty one hides
// its button. Started without waiting: the viewer stays.
class ImageViewerActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by openImageViewer")
    Q_PROPERTY(bool canShare READ canShare CONSTANT)
    Q_PROPERTY(bool canReveal READ canReveal CONSTANT)

public:
    using Action = std::function<QCoro::Task<void>()>;

    ImageViewerActions(Action share, Action reveal, QObject *parent = nullptr);

    bool canShare() const { return bool(share_); }
    bool canReveal() const { return bool(reveal_); }
    Q_INVOKABLE void share();
    Q_INVOKABLE void reveal();

private:
    Action share_;
    Action reveal_;
};

// Pushes ImageViewerPage on the image at `path` under `title`; completes when it closes.
QCoro::Task<void> openImageViewer(Navigator &navigator, QString path, QString title, ImageViewerActions::Action share,
                                  ImageViewerActions::Action reveal);

} // namespace paginor
