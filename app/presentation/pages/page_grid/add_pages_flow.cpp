/*
 * Carries out the ways of adding pages to the document: scanner, gallery and PDF. Each way waits
 * for the user's choice, notes the insertion position and the page ids of that moment, lets the
 * document add the pages and then moves the selection to the newest. Images pass through
 * addCaptured() and the crop review; PDF pages go straight to the report. The report can lead back
 * to the options, so additions repeat until the user stops. A QPointer to the flow is tested after
 * waits, since a suspended coroutine does not keep its object alive.
 */
#include "presentation/pages/page_grid/add_pages_flow.h"

#include "core/utils/required_services.h"
#include "domain/entities/captured_images.h"
#include "presentation/pages/edit/crop_edit_mode.h"
#include "presentation/providers/document_provider.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/pages/add_pages_sheets.h"
#include "presentation/widgets/pages/page_selection_controller.h"
#include "presentation/widgets/scanner/capture_actions.h"

#include <QVariantMap>

namespace paginor {

// `queue.first()` needs at least one index, so callers must rule out an empty queue, as
// reviewCrops() does.
Screen AddPagesFlow::cropReview(const QList<int> &queue)
{
    return Screen(Route::pageEdit,
                  {{QStringLiteral("initialIndex"), queue.first()},
                   {QStringLiteral("mode"), QVariant::fromValue(CropEditMode::Cropping)},
                   {QStringLiteral("pageIndices"), QVariant::fromValue(queue)}});
}

AddPagesFlow::AddPagesFlow(PageSelectionController &selection, PageIds pageIds, QObject *screen)
    : QObject(screen)
    , selection_(selection)
    , pageIds_(std::move(pageIds))
    , screen_(screen)
{ }

void AddPagesFlow::setServices(Services services)
{
    requireServices("AddPagesFlow", services.document, services.navigator, services.dialogs);
    document_ = services.document;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
}

void AddPagesFlow::setCaptureContext(CaptureContext context)
{
    capture_ = std::move(context);
    // Overrides whatever screen the caller put in the context.
    capture_.screen = screen_.data();
}

bool AddPagesFlow::hasServices() const
{
    return document_ != nullptr;
}

bool AddPagesFlow::stillShown() const
{
    // Reads members, so after a wait `self` must be tested before this is called.
    return navigator_ && document_ && screen_ && navigator_->isShown(screen_);
}

QCoro::Task<void> AddPagesFlow::addOptions()
{
    if (!hasServices())
        co_return;
    DialogPresenter &dialogs = *dialogs_;
    QPointer<AddPagesFlow> self(this);
    const QVariantMap capabilities = CapabilitiesContext::capabilities();
    const std::optional<AddPagesWay> way = co_await showAddPagesSheet(dialogs, capabilities);
    // No value means the sheet was closed without a choice.
    if (!way || !self || !stillShown())
        co_return;
    switch (*way) {
    case AddPagesWay::scan:
        co_await scan();
        break;
    case AddPagesWay::gallery:
        co_await importFromGallery();
        break;
    case AddPagesWay::pdf:
        co_await importPdf();
        break;
    }
}

std::optional<int> AddPagesFlow::insertionIndex() const
{
    // Worked out from the current ids at each call, as the selection holds ids and not positions.
    return selection_.insertionIndexIn(pageIds_());
}

void AddPagesFlow::followInsertion(std::optional<int> insertAt, const QSet<QString> &before)
{
    // Without an insertion position no page was being followed, so the selection stays as it is.
    if (!insertAt)
        return;
    // Keeps the last id that was not there before. With pages a, b, c and x, y added after b, the
    // order a, b, x, y, c yields y.
    QString newest;
    for (const QString &id : pageIds_()) {
        if (!before.contains(id))
            newest = id;
    }
    // The next addition then lands after the newest page.
    if (!newest.isEmpty())
        selection_.selectOnly({newest});
}

QCoro::Task<void> AddPagesFlow::scan()
{
    if (!hasServices())
        co_return;
    QPointer<AddPagesFlow> self(this);
    // A copy in the coroutine frame, so the context stays valid if the flow is destroyed during
    // the capture.
    const CaptureContext context = capture_;
    std::optional<CapturedImages> captured = co_await CaptureActions::scanOrCamera(context);
    if (!self)
        co_return; // the screen went while the capture was open
    co_await addCaptured(std::move(captured), false);
}

QCoro::Task<void> AddPagesFlow::importFromGallery()
{
    if (!hasServices())
        co_return;
    QPointer<AddPagesFlow> self(this);
    const CaptureContext context = capture_;
    std::optional<CapturedImages> captured = co_await CaptureActions::pickFromGallery(context);
    if (!self)
        co_return; // the screen went while the capture was open
    co_await addCaptured(std::move(captured), true);
}

QCoro::Task<void> AddPagesFlow::addCaptured(std::optional<CapturedImages> captured, bool thenReport)
{
    QPointer<AddPagesFlow> self(this);
    if (!captured || !self || !stillShown())
        co_return;
    // Taken after the capture and before the import: the selection may have changed while the
    // capture was open, and `before` must not yet hold the new pages.
    const std::optional<int> insertAt = insertionIndex();
    const QStringList ids = pageIds_();
    const QSet<QString> before(ids.cbegin(), ids.cend());
    QPointer<DocumentProvider> document = document_;
    const QList<int> added = co_await document->addPages(captured->paths, captured->source, insertAt);
    // A failed import has told the user through the session's error: nothing follows.
    if (!self || !stillShown() || added.isEmpty())
        co_return;
    followInsertion(insertAt, before);
    co_await reviewCrops(added);
    // A scan ends with the crop review; only the gallery import asks for the report.
    if (thenReport && self && stillShown())
        co_await reportAdded(int(added.size()));
}

QCoro::Task<void> AddPagesFlow::importPdf()
{
    if (!hasServices())
        co_return;
    QPointer<AddPagesFlow> self(this);
    const CaptureContext context = capture_;
    const std::optional<QString> path = co_await CaptureActions::pickPdf(context);
    if (!path || !self || !stillShown())
        co_return;
    const std::optional<int> insertAt = insertionIndex();
    const QStringList ids = pageIds_();
    const QSet<QString> before(ids.cbegin(), ids.cend());
    QPointer<DocumentProvider> document = document_;
    const int added = co_await document->addPagesFromPdf(*path, insertAt);
    // Zero or a negative count means nothing was added, so neither selection nor report follows.
    if (!self || !stillShown() || added <= 0)
        co_return;
    // Pages from a PDF need no crop review.
    followInsertion(insertAt, before);
    co_await reportAdded(added);
}

QCoro::Task<void> AddPagesFlow::reviewCrops(QList<int> added)
{
    // Uses the document and navigator unchecked: addCaptured() has tested stillShown() just
    // before, with no wait in between.
    const QList<int> queue = document_->cropQueueFor(added);
    if (queue.isEmpty())
        co_return;
    Screen editor = cropReview(queue);
    co_await navigator_->push(std::move(editor));
}

QCoro::Task<void> AddPagesFlow::reportAdded(int count)
{
    DialogPresenter &dialogs = *dialogs_;
    QPointer<AddPagesFlow> self(this);
    const bool more = co_await showPagesAddedSheet(dialogs, count);
    // Asking for more starts again at the options sheet, where the position is worked out from the
    // page selected by then.
    if (more && self && stillShown())
        co_await addOptions();
}

} // namespace paginor
