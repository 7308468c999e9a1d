/*
 * Connects the edit screen's current page and tool to the filter preview cache. A page or tool
 * change is stored, passed on through request() and followed by previewsChanged, which makes the
 * view read previews() again; the cache's own changes raise the same signal.
 */
#include "presentation/widgets/edit/edit_mode_view_state.h"

#include "core/utils/enumerator_from.h"
#include "presentation/providers/page_image_provider.h"

namespace paginor {

EditModeViewState::EditModeViewState(QObject *parent)
    : QObject(parent)
{
    connect(&cache_, &FilterPreviewCache::changed, this, &EditModeViewState::previewsChanged);
}

EditModeViewState::~EditModeViewState()
{
    cache_.close();
}

QString EditModeViewState::sizeText(double megabytes)
{
    return QStringLiteral("Total: ") + QString::number(megabytes, 'f', 1) + QStringLiteral(" MB");
}

QString EditModeViewState::pageTitle(int index, int count)
{
    // The index counts from zero: index 0 of 5 pages gives "1 de 5".
    return QStringLiteral("%1 de %2").arg(index + 1).arg(count);
}

void EditModeViewState::setPageImages(PageImageProvider *images)
{
    if (images == images_)
        return;
    images_ = images;
    cache_.setImageProvider(images);
    emit pageImagesChanged();
}

QObject *EditModeViewState::pageImagesObject() const
{
    return images_.data();
}

QVariant EditModeViewState::previews() const
{
    // A wrapped nullptr reaches QML as null, whereas an empty QVariant would arrive as undefined.
    if (!currentPage_)
        return QVariant::fromValue(nullptr);
    return cache_.shownPreviewSources(*currentPage_);
}

void EditModeViewState::setCurrentPage(int index, std::optional<DocumentPage> page)
{
    currentIndex_ = index;
    currentPage_ = std::move(page);
    request();
    emit previewsChanged();
}

void EditModeViewState::selectTool(int tool)
{
    if (const std::optional<EditTool> known = enumeratorFrom<EditTool>(tool))
        selectTool(*known);
}

void EditModeViewState::selectTool(EditTool tool)
{
    tool_ = tool;
    // Runs even when the same tool is chosen again, and before request(), so that request meets a
    // cache without its last key.
    cache_.forgetLastKey();
    emit changed();
    request();
    emit previewsChanged();
}

void EditModeViewState::markHold()
{
    if (compareHintShown_)
        return;
    compareHintShown_ = true;
    emit changed();
}

void EditModeViewState::setZoomScale(double scale)
{
    // Only crossing the threshold is signalled, so a continuous pinch does not notify at every
    // step. A scale exactly at the threshold counts as not zoomed.
    const bool zoomed = scale > kZoomThreshold;
    if (zoomed == zoomed_)
        return;
    zoomed_ = zoomed;
    emit changed();
}

void EditModeViewState::close()
{
    cache_.close();
}

void EditModeViewState::request()
{
    cache_.requestPreviews(tool_ == EditTool::Filters, currentIndex_, currentPage_);
}

} // namespace paginor
