/*
 * Runs the image viewer's share and reveal actions and opens the viewer with them. The actions
 * object travels to the page as a QObject pointer among the screen's properties, and each button
 * press starts its action detached.
 */
#include "presentation/pages/image_viewer/image_viewer_actions.h"

#include "presentation/navigation/navigator.h"
#include "presentation/widgets/common/detached_action.h"

namespace paginor {

ImageViewerActions::ImageViewerActions(Action share, Action reveal, QObject *parent)
    : QObject(parent)
    , share_(std::move(share))
    , reveal_(std::move(reveal))
{ }

void ImageViewerActions::share()
{
    // Calling an empty std::function would throw, so a missing action does nothing.
    if (share_)
        runDetached(share_);
}

void ImageViewerActions::reveal()
{
    if (reveal_)
        runDetached(reveal_);
}

QCoro::Task<void> openImageViewer(Navigator &navigator, QString path, QString title, ImageViewerActions::Action share,
                                  ImageViewerActions::Action reveal)
{
    // Lives while the viewer is shown: the screen only borrows it.
    ImageViewerActions actions(std::move(share), std::move(reveal));
    Screen viewer(Route::imageViewer,
                  {{QStringLiteral("path"), path},
                   {QStringLiteral("title"), title},
                   {QStringLiteral("actions"), QVariant::fromValue<QObject *>(&actions)}});
    // Awaiting here keeps the coroutine frame, and `actions` in it, alive until the push
    // completes.
    co_await navigator.push(std::move(viewer));
}

} // namespace paginor
