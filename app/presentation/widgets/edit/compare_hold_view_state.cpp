/*
 * Turns a press into a loaded comparison picture and publishes it through the image provider under
 * the page's id. start() launches load() when no picture is held, load() hands the bytes to
 * setImage(), and the resulting source and flags reach the view through changed. The view reports
 * back with setPictureReady() once it has decoded the picture, which lets the caption show and be
 * announced. A generation counter, raised with each new compare key, separates current answers
 * from outdated ones.
 */
#include "presentation/widgets/edit/compare_hold_view_state.h"

#include "domain/entities/document_page.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/widgets/common/js_async_call.h"

#include <QJSEngine>
#include <QVariantList>

namespace paginor {

namespace {

QCoro::Task<std::optional<QByteArray>> callLoadScript(QPointer<QObject> context, QJSValue function)
{
    QJSEngine *engine = context ? qjsEngine(context.data()) : nullptr;
    const QJSValue answer = co_await callJsAsync(engine, std::move(function), {});
    // Null and undefined both mean there is no picture; other answers are converted to bytes, and
    // load() discards an empty result.
    if (answer.isNull() || answer.isUndefined())
        co_return std::nullopt;
    co_return answer.toVariant().toByteArray();
}

} // namespace

CompareHoldViewState::CompareHoldViewState(QObject *parent)
    : QObject(parent)
{
    // The caption is derived from several flags, so it is re-evaluated on each changed signal
    // rather than at every place that sets one of them.
    connect(this, &CompareHoldViewState::changed, this, &CompareHoldViewState::followCaption);
}

void CompareHoldViewState::setAnnouncer(Announcer *announcer)
{
    if (announcer == announcer_)
        return;
    announcer_ = announcer;
    emit inputsChanged();
}

void CompareHoldViewState::followCaption()
{
    const bool shown = showCaption();
    // Only the step from hidden to shown is announced; further changed signals during the same
    // hold stay silent. An announcer set while the caption is already up first speaks at the next
    // showing.
    if (shown && !captionShown_ && announcer_)
        announcer_->announce(kCaption);
    captionShown_ = shown;
}

CompareHoldViewState::~CompareHoldViewState()
{
    close();
}

QVariant CompareHoldViewState::compareKeyFor(const DocumentPage &page)
{
    // Without a crop the third entry stays an invalid QVariant; with one it is a flat list x, y,
    // x, y and so on. Plain values let two keys be compared by content.
    QVariant quad;
    if (const std::optional<CropQuad> effective = page.edits().effectiveQuad()) {
        QVariantList points;
        for (const QPointF &point : effective->points())
            points << point.x() << point.y();
        quad = points;
    }
    return QVariantList{page.imagePath(), page.edits().rotation(), quad};
}

void CompareHoldViewState::setPageId(const QString &pageId)
{
    if (pageId == pageId_)
        return;
    // Done while pageId_ still holds the old id, because setImage() removes the published picture
    // under that id.
    setImage(std::nullopt);
    pageId_ = pageId;
    emit inputsChanged();
}

void CompareHoldViewState::setCompareKey(const QVariant &key)
{
    if (key == compareKey_)
        return;
    compareKey_ = key;
    // A load still running for the old key is dropped when it answers.
    ++generation_;
    loading_ = false;
    setImage(std::nullopt);
    emit inputsChanged();
    emit changed();
}

void CompareHoldViewState::setShowHint(bool show)
{
    if (show == showHint_)
        return;
    showHint_ = show;
    emit inputsChanged();
    emit changed();
}

void CompareHoldViewState::setLoadOriginalScript(const QJSValue &function)
{
    loadOriginalScript_ = function;
    QPointer<QObject> context(this);
    loader_ = [context, function]() { return callLoadScript(context, function); };
    emit inputsChanged();
}

void CompareHoldViewState::setImageProvider(PageImageProvider *images)
{
    // The picture is withdrawn from the old provider before the pointer is replaced; afterwards
    // that provider could no longer be reached from here.
    setImage(std::nullopt);
    images_ = images;
}

QObject *CompareHoldViewState::pageImagesObject() const
{
    return images_.data();
}

void CompareHoldViewState::setPageImagesObject(QObject *images)
{
    // An object of another type casts to null and is treated as no provider.
    auto *provider = dynamic_cast<PageImageProvider *>(images);
    if (provider == images_)
        return;
    setImageProvider(provider);
    emit inputsChanged();
}

void CompareHoldViewState::setPictureReady(bool ready)
{
    if (ready == pictureReady_)
        return;
    pictureReady_ = ready;
    emit changed();
}

void CompareHoldViewState::start()
{
    if (closed_)
        return;
    emit held();
    pressed_ = true;
    hintDismissed_ = true;
    emit changed();
    // A press during a running load waits for that load. After a failed one, both conditions hold
    // again, so the next press retries.
    if (!image_ && !loading_)
        load();
}

void CompareHoldViewState::end()
{
    if (!pressed_)
        return;
    pressed_ = false;
    emit changed();
}

void CompareHoldViewState::close()
{
    closed_ = true;
    pressed_ = false;
    loading_ = false;
    image_.reset();
    imageSource_.clear();
    if (PageImageProvider *provider = images(); provider && !pageId_.isEmpty())
        provider->remove(pageId_, kImageKind);
}

QCoro::Task<void> CompareHoldViewState::load()
{
    QPointer<CompareHoldViewState> self(this);
    const int generation = generation_;
    loading_ = true;
    emit changed();
    std::optional<QByteArray> answer;
    try {
        if (loader_) {
            QCoro::Task<std::optional<QByteArray>> loaded = loader_();
            answer = co_await std::move(loaded);
        }
    } catch (...) {
        answer.reset();
    }
    // An outdated load returns without touching loading_, which may by now belong to a newer load.
    if (!self || closed_ || generation_ != generation)
        co_return;
    loading_ = false;
    if (answer && answer->isEmpty())
        answer.reset();
    setImage(std::move(answer));
    emit changed();
}

void CompareHoldViewState::setImage(std::optional<QByteArray> image)
{
    image_ = std::move(image);
    // A new picture (or none) is not drawn until the view has decoded it.
    pictureReady_ = false;
    PageImageProvider *provider = images();
    // Without a provider or page id the bytes are still kept in image_, but there is no source to
    // draw from.
    if (!provider || pageId_.isEmpty()) {
        imageSource_.clear();
        return;
    }
    if (image_) {
        provider->setBytes(pageId_, kImageKind, *image_);
        imageSource_ = provider->source(pageId_, kImageKind);
    } else {
        provider->remove(pageId_, kImageKind);
        imageSource_.clear();
    }
}

PageImageProvider *CompareHoldViewState::images() const
{
    return images_.data();
}

} // namespace paginor
