// Edits of the pages: one page's edits, filters, rotation and compression of many, replacing a
// page's photo, and the pictures the editor shows (filter previews, the original, the crop
// source).
#include "presentation/providers/document_provider.h"

#include "core/utils/ignoring_failure.h"
#include "domain/repositories/image_pipeline_repository.h"
#include "infrastructure/services/preferences_service.h"

#include <algorithm>
#include <utility>

namespace paginor {

// Turns changes to pages into rendered images without blocking: a change is queued in work_ under
// the page's id, rendered through pipeline_, and swapped into a copy of the page list that
// setPages installs. Single edits, filters, rotation and compression all end in editPage, which
// queues editStep; replacing a photo queues a step of its own. Callers give positions, which are
// turned into ids because the list can change while a coroutine waits. Each queued change also
// carries the epoch_ it began under, and its result is dropped once that differs. The preview
// methods work on a copy of a page and store nothing in it.
QCoro::Task<bool> DocumentProvider::editPage(QString id, EditTransform transform, EditOptions options)
{
    const std::uint64_t epoch = epoch_;
    beginWork();
    bool stored = false;
    try {
        const auto step = [this, epoch, id, transform, options] { return editStep(epoch, id, transform, options); };
        stored = co_await work_.enqueue<bool>(id, step);
    } catch (...) {
        // Bulk runs switch reportError off and count failures themselves. An error from an earlier
        // epoch is dropped so that it does not show up over the present document.
        if (options.reportError && epoch == epoch_)
            uiError_ = UiError::from(std::current_exception(), QStringLiteral("aplicar a edição"));
        stored = false;
    }
    endWork();
    co_return stored;
}

// The transform gets the edits as they are when the step runs, not as they were when it was
// requested. A turn of 90 degrees that starts after another was stored therefore adds to it
// instead of overwriting it.
QCoro::Task<bool> DocumentProvider::editStep(std::uint64_t epoch, QString id, EditTransform transform,
                                             EditOptions options)
{
    int index = indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return false;
    const DocumentPage page = pages_[index];
    const PageEdits old = page.edits();
    const PageEdits edits = transform(old);
    // Equal edits count as success without rendering, but only if the page already holds image
    // bytes; a page without them still has to be rendered once.
    if (options.skipUnchanged && edits == old && page.imageBytes())
        co_return true;
    // Rendering starts from the file at imagePath() with the full set of edits, not from the last
    // JPEG, so repeated edits do not pile up compression losses.
    const RenderResult render = co_await pipeline_.render(page.imagePath(), edits);
    // Pages may have been moved or removed during the render, so the index from before it can no
    // longer be used.
    index = indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return false;
    markChanged();
    const bool changedEdits = edits != old;
    // Must run before setPages: history recorded here still sees the old page. Edits that end up
    // equal re-render the page but call neither callback.
    if (changedEdits && options.beforeMutate)
        options.beforeMutate();
    index = indexOfId(id);
    QList<DocumentPage> pages = pages_;
    pages[index] = pages_[index].copyWith({.imageBytes = render.jpeg,
                                           .thumbnailBytes = render.thumbnail,
                                           .width = render.width,
                                           .height = render.height,
                                           .edits = edits,
                                           .currentSizeBytes = render.jpeg.size()});
    setPages(std::move(pages));
    // Unlike beforeMutate, this runs once the new page is in place, and hands over the edits it
    // replaced.
    if (changedEdits && options.onBefore)
        options.onBefore(id, old);
    co_return true;
}

QCoro::Task<bool> DocumentProvider::updateEditsWith(int index, EditTransform transform)
{
    if (index < 0 || index >= pageCount())
        co_return false;
    const QString id = pages_[index].id();
    const EditOptions options{.beforeMutate = [this] { recordHistory(); }};
    co_return co_await editPage(id, std::move(transform), options);
}

// The transform ignores the edits it is given, so this also overwrites whatever an edit queued
// earlier for the page has stored.
QCoro::Task<bool> DocumentProvider::updateEdits(int index, PageEdits edits)
{
    const EditTransform replace = [edits](const PageEdits &) { return edits; };
    co_return co_await updateEditsWith(index, replace);
}

QCoro::Task<void> DocumentProvider::applyFilter(int index, ImageFilter filter, OnBefore onBefore)
{
    if (index < 0 || index >= pageCount())
        co_return;
    const QString id = pages_[index].id();
    const EditTransform setFilter = [filter](const PageEdits &edits) { return edits.copyWith({.filter = filter}); };
    const EditOptions options{.beforeMutate = [this] { recordHistory(); }, .onBefore = std::move(onBefore)};
    const bool stored = co_await editPage(id, setFilter, options);
    // A failed or dropped edit leaves the remembered filter as it was.
    if (stored)
        co_await rememberFilter(filter);
}

// The current page goes first so that its result appears soonest: with four pages and currentIndex
// 2 the order is 2, 0, 1, 3. An index outside the list, such as -1, simply gives the page order.
QCoro::Task<int> DocumentProvider::applyFilterToAll(ImageFilter filter, int currentIndex, OnBefore onBefore)
{
    QStringList ids;
    if (currentIndex >= 0 && currentIndex < pageCount())
        ids.append(pages_[currentIndex].id());
    for (int index = 0; index < pageCount(); ++index) {
        if (index != currentIndex)
            ids.append(pages_[index].id());
    }
    const EditTransform setFilter = [filter](const PageEdits &edits) { return edits.copyWith({.filter = filter}); };
    const std::function<void()> recordOnce = recordHistoryOnce();
    const int count = co_await runBulk(ids, setFilter, recordOnce, std::move(onBefore));
    if (count > 0)
        co_await rememberFilter(filter);
    co_return count;
}

QCoro::Task<int> DocumentProvider::applyFilterToPages(QList<int> indices, ImageFilter filter)
{
    const EditTransform setFilter = [filter](const PageEdits &edits) { return edits.copyWith({.filter = filter}); };
    // The count includes pages that already had the filter, since bulk runs treat unchanged pages
    // as stored.
    const int count = co_await bulkCommand(std::move(indices), setFilter);
    if (count > 0)
        co_await rememberFilter(filter);
    co_return count;
}

QCoro::Task<int> DocumentProvider::rotatePages(QList<int> indices)
{
    // Each page turns from its own rotation, so pages that differed before still differ
    // afterwards.
    const EditTransform turn = [](const PageEdits &edits) { return edits.rotate(90); };
    co_return co_await bulkCommand(std::move(indices), turn);
}

QCoro::Task<void> DocumentProvider::compressPages(QList<int> indices, int quality)
{
    co_await compress(std::move(indices), quality, true);
}

QCoro::Task<int> DocumentProvider::bulkCommand(QList<int> indices, EditTransform transform)
{
    if (historyBlocked())
        co_return 0;
    // Indices outside the list and repeats are dropped, then the rest sorted: with five pages, 3,
    // 9, 1, 3 becomes 1, 3. Without this a page listed twice would be rotated twice.
    QList<int> inside;
    for (const int index : std::as_const(indices)) {
        if (index >= 0 && index < pageCount() && !inside.contains(index))
            inside.append(index);
    }
    std::sort(inside.begin(), inside.end());
    if (inside.isEmpty())
        co_return 0;
    QStringList ids;
    for (const int index : std::as_const(inside))
        ids.append(pages_[index].id());
    const std::function<void()> recordOnce = recordHistoryOnce();
    co_return co_await runBulk(ids, std::move(transform), recordOnce);
}

QCoro::Task<int> DocumentProvider::runBulk(QStringList ids, EditTransform transform, std::function<void()> beforeMutate,
                                           OnBefore onBefore)
{
    // Lives in this coroutine's frame, so it covers the whole of bulkRun, including its early
    // return and exceptions.
    const PageWorkChains::BulkRun tracked(work_);
    co_return co_await bulkRun(std::move(ids), std::move(transform), std::move(beforeMutate), std::move(onBefore));
}

QCoro::Task<int> DocumentProvider::bulkRun(QStringList ids, EditTransform transform, std::function<void()> beforeMutate,
                                           OnBefore onBefore)
{
    const std::uint64_t epoch = epoch_;
    // All pages are marked before the first render, and each mark is removed as its page finishes,
    // whether it succeeded or not.
    work_.markRendering(ids);
    publishRendering();
    emit changed();

    int count = 0;
    int failures = 0;
    const EditOptions options{
        .beforeMutate = beforeMutate, .onBefore = onBefore, .reportError = false, .skipUnchanged = true};
    for (const QString &id : std::as_const(ids)) {
        const bool stored = co_await editPage(id, transform, options);
        // The run belongs to an earlier epoch, so it stops without touching marks or errors; the
        // page just awaited is not counted.
        if (epoch != epoch_)
            co_return count;
        if (stored)
            ++count;
        else if (indexOfId(id) >= 0)
            ++failures;
        work_.unmarkRendering(id);
        publishRendering();
        emit changed();
    }
    if (failures > 0) {
        // One message sums up the run: five pages with two failures return 3 and report 2.
        uiError_ = UiError{bulkFailureMessage(failures), false};
        emit changed();
    }
    co_return count;
}

QString DocumentProvider::bulkFailureMessage(int failures)
{
    if (failures == 1)
        return QStringLiteral("1 página não pôde ser processada.");
    return QString::number(failures) + QStringLiteral(" páginas não puderam ser processadas.");
}

QCoro::Task<void> DocumentProvider::compress(QList<int> indices, int quality, bool record)
{
    if (quality < PageEdits::kMinQuality || quality > PageEdits::kMaxQuality)
        co_return;
    // With record false the callback is empty, which editStep checks for before calling it.
    const std::function<void()> beforeMutate = record ? recordHistoryOnce() : std::function<void()>();
    // This pair encloses the begin and end inside each editPage, so the calls have to nest.
    beginWork();
    const EditTransform setQuality = [quality](const PageEdits &edits) { return edits.copyWith({.quality = quality}); };
    for (const int index : std::as_const(indices)) {
        if (index < 0 || index >= pageCount())
            continue;
        const QString id = pages_[index].id();
        const EditOptions options{.beforeMutate = beforeMutate};
        co_await editPage(id, setQuality, options);
    }
    endWork();
}

QCoro::Task<bool> DocumentProvider::replacePage(int index, QString path, PageSource source)
{
    // The work is passed as a function, not started here, so discardingPiedadeSources decides when
    // it runs.
    const std::function<QCoro::Task<bool>()> replace = [this, index, path, source] {
        return replacePageFromFile(index, path, source);
    };
    const QStringList sources{path};
    co_return co_await discardingPiedadeSources(sources, replace);
}

QCoro::Task<bool> DocumentProvider::replacePageFromFile(int index, QString path, PageSource source)
{
    if (index < 0 || index >= pageCount())
        co_return false;
    const QString id = pages_[index].id();
    const std::uint64_t epoch = epoch_;
    beginWork();
    bool replaced = false;
    try {
        // Queued under the same id as the page's edits, so both go through one chain.
        const auto step = [this, epoch, id, path, source] { return replaceStep(epoch, id, path, source); };
        replaced = co_await work_.enqueue<bool>(id, step);
    } catch (...) {
        if (epoch == epoch_)
            uiError_ = UiError::from(std::current_exception(), QStringLiteral("substituir a página"));
        replaced = false;
    }
    endWork();
    co_return replaced;
}

QCoro::Task<bool> DocumentProvider::replaceStep(std::uint64_t epoch, QString id, QString path, PageSource source)
{
    if (epoch != epoch_ || indexOfId(id) < 0)
        co_return false;
    const QString folder = co_await originalsDir();
    // The list is untouched until the import has finished, so a failing import leaves the old page
    // and the history alone.
    DocumentPage page = co_await importPage(path, source, folder, id);
    const int index = indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return false;
    markChanged();
    // Recorded after the last check, so a dropped replacement adds no entry, and before setPages,
    // while the old page is still listed.
    recordHistory();
    QList<DocumentPage> pages = pages_;
    pages[index] = std::move(page);
    setPages(std::move(pages));
    co_return true;
}

QCoro::Task<std::optional<QMap<ImageFilter, QByteArray>>> DocumentProvider::filterPreviewsFor(int index)
{
    if (index < 0 || index >= pageCount())
        co_return std::nullopt;
    // A copy, because pages_ may change while the previews are rendered. A failure gives nullopt
    // without a message.
    const DocumentPage page = pages_[index];
    try {
        co_return co_await pipeline_.filterPreviews(page.imagePath(), page.edits());
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QByteArray>> DocumentProvider::comparisonOriginal(int index)
{
    if (index < 0 || index >= pageCount())
        co_return std::nullopt;
    const DocumentPage page = pages_[index];
    // Crop and rotation stay as edited, so the picture lines up with the edited one and differs
    // only in filter, brightness and contrast.
    const PageEdits edits = page.edits().copyWith({.filter = ImageFilter::original, .brightness = 0, .contrast = 0});
    try {
        const RenderResult render = co_await pipeline_.render(page.imagePath(), edits, kComparisonMaxSide);
        co_return render.jpeg;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QByteArray>> DocumentProvider::cropSourcePreview(int index, int addedRotation)
{
    if (index < 0 || index >= pageCount())
        co_return std::nullopt;
    const std::uint64_t epoch = epoch_;
    const DocumentPage page = pages_[index];
    // Shows the whole photo without colour changes. The added rotation comes on top of the stored
    // one: a page at 90 with 90 added is shown at 180, while its own edits stay as they are.
    const PageEdits edits = page.edits()
                                .copyWith({.cropMode = CropMode::full,
                                           .filter = ImageFilter::original,
                                           .brightness = 0,
                                           .contrast = 0,
                                           .quality = 85})
                                .rotate(addedRotation);
    std::exception_ptr failure;
    try {
        const RenderResult render = co_await pipeline_.render(page.imagePath(), edits, kComparisonMaxSide);
        co_return render.jpeg;
    } catch (...) {
        failure = std::current_exception();
    }
    // Unlike the other two pictures, a failure here is reported, and changed() is emitted directly
    // because no endWork follows.
    if (epoch == epoch_) {
        uiError_ = UiError::from(failure, QStringLiteral("abrir o recorte"));
        emit changed();
    }
    co_return std::nullopt;
}

bool DocumentProvider::detectionFailed(const QString &id) const
{
    const int index = indexOfId(id);
    // A missing autoQuad() is taken as the sign of failure, but only for photo sources; an unknown
    // id gives false.
    return index >= 0 && isPhotoSource(pages_[index].source()) && !pages_[index].edits().autoQuad();
}

QCoro::Task<void> DocumentProvider::rememberFilter(ImageFilter filter)
{
    // Set before saving, so the choice holds in memory even when the preference cannot be written.
    lastFilter_ = filter;
    co_await ignoringFailure(preferences_.save(preference::lastFilter, filter));
}

} // namespace paginor
