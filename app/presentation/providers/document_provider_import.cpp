// How pages come into the document: photos and image files, the pages of an outside PDF (with
// its cancel), the crop queue of what came in, and the folder the originals are kept in.
#include "presentation/providers/document_provider.h"

#include "core/utils/ignoring_failure.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/image_pipeline_repository.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QCoroFuture>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace paginor {

namespace {

// Larger images get a lower JPEG quality, with inclusive bounds: a longest side of 1000 gives 95,
// 1001 to 2000 gives 90, and 2001 gives 85.
int qualityForLongestSide(int longestSide)
{
    if (longestSide <= 1000)
        return 95;
    if (longestSide <= 2000)
        return 90;
    return 85;
}

} // namespace

// The insertion point is settled first, from the state at the moment of the call, before
// insertPages begins its own work. The insertion then runs inside discardingPiedadeSources, which
// deals with the source files once it has ended.
QCoro::Task<QList<int>> DocumentProvider::addPages(QStringList paths, PageSource source, std::optional<int> insertAt)
{
    const std::optional<int> start = insertionStart(insertAt);
    const std::function<QCoro::Task<QList<int>>()> insert = [this, paths, source, start] {
        return insertPages(paths, source, start);
    };
    co_return co_await discardingPiedadeSources(paths, insert);
}

QCoro::Task<int> DocumentProvider::addPagesFromPdf(QString pdfPath, std::optional<int> insertAt)
{
    const std::optional<int> start = insertionStart(insertAt);
    const std::function<QCoro::Task<int>()> rasterise = [this, pdfPath, start] { return addPdfPages(pdfPath, start); };
    const QStringList sources{pdfPath};
    co_return co_await discardingPiedadeSources(sources, rasterise);
}

// Rasterises the PDF into image files, feeds these to insertPages and then deletes them. Returns
// how many pages went in, and 0 after a cancel, a failure or a change of epoch. A page that cannot
// be imported is skipped, so ten images with one unreadable give 9.
QCoro::Task<int> DocumentProvider::addPdfPages(QString pdfPath, std::optional<int> start)
{
    // Both values are taken before the first suspension. The epoch shows later whether the
    // provider still holds the state this import started in, and wasPristine is what
    // withdrawImport puts back.
    const std::uint64_t epoch = epoch_;
    const bool wasPristine = isPristine_;
    uiError_.reset();
    // Shared by the list of running imports, the progress callback and insertPages, so that a
    // cancel set through the list is seen by all of them and the object outlives whichever lets go
    // first.
    const auto import = std::make_shared<PdfImport>();
    pdfImports_.append(import);
    beginWork();
    int added = 0;
    QStringList images;
    std::exception_ptr failure;
    try {
        // In a Piedade session the pages are rasterised into the session's own folder.
        std::optional<QString> outputDir;
        if (isPiedadeSession_)
            outputDir = co_await originalsDir();
        // The reader may still report progress after the provider is gone. The counters live in
        // the shared import object and can be written regardless, but the signal needs a living
        // provider.
        QPointer<DocumentProvider> self(this);
        const PdfReaderService::Progress progress = [self, import](int rendered, int total) {
            import->done = rendered;
            import->total = total;
            if (self)
                emit self->changed();
        };
        // A cancel may have arrived while the folder was awaited. The images then stay empty, and
        // insertPages has nothing to insert.
        if (!import->cancelled)
            images = co_await pdfReader_.extractPageImages(pdfPath, false, outputDir, progress);
        import->rasterising = false;
        import->done = 0;
        // From here the same progress counter starts again at 0 and counts imported pages instead
        // of rasterised ones. insertPages handles its own errors, so what the catch below receives
        // comes mainly from preparing the folder or reading the PDF.
        const QList<int> inserted = co_await insertPages(images, PageSource::pdf, start, import);
        added = int(inserted.size());
    } catch (...) {
        // A coroutine cannot co_await inside a catch block, so the exception is kept and handled
        // after the clean-up, which must run on failure too.
        failure = std::current_exception();
    }
    if (!images.isEmpty())
        co_await StorageFiles::removeQuietlyInBackground(images);
    pdfImports_.removeAll(import);
    // The cancel is tested before the failure, so an exception raised by stopping the reader is
    // not shown as an import error. If the epoch has changed, pages_ no longer belongs to this
    // import and is left alone.
    if (import->cancelled) {
        added = 0;
        // Nothing else refers to the originals of the withdrawn pages: the history never saw them.
        const QStringList originals = epoch == epoch_ ? withdrawImport(*import, wasPristine) : QStringList();
        if (!originals.isEmpty())
            co_await StorageFiles::removeQuietlyInBackground(originals);
    } else if (failure) {
        added = 0;
        if (epoch == epoch_)
            uiError_ = UiError::from(failure, QStringLiteral("importar o PDF"));
    }
    endWork();
    co_return epoch == epoch_ ? added : 0;
}

// Only raises flags and stops the reader. The pages already inserted leave later, when addPdfPages
// resumes and calls withdrawImport, so they may still be present when this returns. The reader's
// cancel takes no import, hence all running imports are flagged together.
void DocumentProvider::cancelPdfImport()
{
    if (!canCancelPdfImport())
        return;
    for (const std::shared_ptr<PdfImport> &import : std::as_const(pdfImports_))
        import->cancelled = true;
    pdfReader_.cancel();
    emit changed();
}

// Takes the pages of a cancelled import out again and returns the paths of their originals for the
// caller to delete. Pages are matched by id, not by position, so it does not matter where they
// stand now.
QStringList DocumentProvider::withdrawImport(const PdfImport &import, bool wasPristine)
{
    if (import.insertedIds.isEmpty())
        return {};
    QList<DocumentPage> kept;
    QStringList originals;
    for (const DocumentPage &page : std::as_const(pages_)) {
        if (import.insertedIds.contains(page.id()))
            originals.append(page.imagePath());
        else
            kept.append(page);
    }
    // Only an entry that this import itself added may be dropped; otherwise the latest one belongs
    // to some earlier change.
    if (import.recorded)
        history_.dropLatest();
    setPages(std::move(kept));
    isPristine_ = wasPristine;
    return originals;
}

QList<int> DocumentProvider::cropQueueFor(const QList<int> &indices) const
{
    return cropQueue(pages_, indices);
}

// Keeps the order and the repeats of the given indices and silently drops those out of range or
// not from a photo source. With three pages of which 0 and 2 are photos, {2, 1, 0, 7} gives {2,
// 0}.
QList<int> DocumentProvider::cropQueue(const QList<DocumentPage> &pages, const QList<int> &indices)
{
    QList<int> queue;
    for (const int index : indices) {
        if (index >= 0 && index < pages.size() && isPhotoSource(pages[index].source()))
            queue.append(index);
    }
    return queue;
}

// An empty result means "append at the end", which is also what a requested position turns into
// while the history is blocked. Otherwise it is clamped, the end being allowed: 9 in a document of
// 4 pages gives 4.
std::optional<int> DocumentProvider::insertionStart(std::optional<int> insertAt) const
{
    if (!insertAt || historyBlocked())
        return std::nullopt;
    return std::clamp(*insertAt, 0, pageCount());
}

// Imports the paths one after the other, publishing each page as soon as it is ready, and returns
// the positions they took. A cancelled run returns those inserted so far; their removal is up to
// addPdfPages.
QCoro::Task<QList<int>> DocumentProvider::insertPages(QStringList paths, PageSource source, std::optional<int> start,
                                                      std::shared_ptr<PdfImport> pdfImport)
{
    const std::uint64_t epoch = epoch_;
    uiError_.reset();
    beginWork();
    QList<int> positions;
    const QString action = QStringLiteral("importar a imagem");
    try {
        co_await waitPreferences();
        const QString folder = co_await originalsDir();
        int handled = 0;
        for (const QString &path : std::as_const(paths)) {
            // Tested again for each path, since every import suspends and the document or the
            // cancel flag may change meanwhile.
            if (epoch != epoch_ || (pdfImport && pdfImport->cancelled))
                break;
            std::optional<DocumentPage> page;
            // One bad file must not stop the others: its error is kept in uiError_ and the loop
            // goes on. With several bad files, the last error is the one that remains.
            try {
                page = co_await importPage(path, source, folder);
            } catch (...) {
                if (epoch == epoch_)
                    uiError_ = UiError::from(std::current_exception(), action);
            }
            // Failed pages count as handled too, so the progress can still reach the total.
            if (pdfImport)
                pdfImport->done = ++handled;
            if (!page)
                continue;
            if (pdfImport && pdfImport->cancelled) {
                // A cancelled import leaves no original behind, also of the page it was on.
                const QStringList original{page->imagePath()};
                co_await StorageFiles::removeQuietlyInBackground(original);
                break;
            }
            // The state may have been replaced while the page was being imported, and the page
            // must not land in another document.
            if (epoch != epoch_)
                break;
            markChanged();
            // History is recorded once, before the first page goes in, so the whole import is one
            // step and a run in which every file fails records nothing. The version is compared
            // because withdrawImport must know whether an entry was really added.
            if (positions.isEmpty()) {
                const int version = history_.version();
                recordHistory();
                if (pdfImport)
                    pdfImport->recorded = history_.version() != version;
            }
            if (pdfImport)
                pdfImport->insertedIds.insert(page->id());
            // With a start of 2 and three pages already inserted, the next goes to 5; skipped
            // files leave no gap. The clamp covers a document that became shorter during the wait.
            const int wanted = start ? *start + int(positions.size()) : pageCount();
            const int position = std::clamp(wanted, 0, pageCount());
            QList<DocumentPage> pages = pages_;
            pages.insert(position, std::move(*page));
            setPages(std::move(pages));
            positions.append(position);
            emit changed();
        }
    } catch (...) {
        if (epoch == epoch_)
            uiError_ = UiError::from(std::current_exception(), action);
    }
    endWork();
    // Positions counted in a replaced document would point at the wrong pages.
    if (epoch != epoch_)
        co_return QList<int>();
    co_return positions;
}

// Takes the original into the folder, finds the crop of a photo, and renders the page from that
// stored original. An id is generated when the caller gives none.
QCoro::Task<DocumentPage> DocumentProvider::importPage(QString path, PageSource source, QString folder,
                                                       std::optional<QString> id)
{
    const QString pageId = id.value_or(newId());
    const IngestResult original = co_await pipeline_.ingest(path, folder);
    // The session can end while ingest is running, which may then write into a folder already
    // removed. The folder is removed once more and the page refused, so nothing of an ended
    // session stays on disk or enters the document.
    if (isEndedPiedadeDir(folder)) {
        const QStringList endedFolder{folder};
        co_await StorageFiles::removeQuietlyInBackground(endedFolder);
        throw StateError(QStringLiteral("A sessão da Piedade acabou."));
    }
    const int quality = qualityForLongestSide(std::max(original.width, original.height));
    // PDF pages keep their look; other sources take the filter in lastFilter_.
    const ImageFilter filter = source == PageSource::pdf ? ImageFilter::original : lastFilter_;
    PageEdits edits(std::nullopt, std::nullopt, CropMode::full, 0, filter, 0, 0, quality);
    // Without a detected quad the page keeps the full crop set above. A detected one is stored
    // both as the current and as the automatic quad.
    if (isPhotoSource(source)) {
        const std::optional<CropQuad> quad = co_await detectCorners(original.path);
        if (quad)
            edits = edits.copyWith({.quad = *quad, .autoQuad = *quad, .cropMode = CropMode::automatic});
    }
    const RenderResult render = co_await pipeline_.render(original.path, edits);
    const std::int64_t size = render.jpeg.size();
    co_return DocumentPage(pageId, original.path, render.width, render.height, source, size, size,
                           {.edits = edits, .imageBytes = render.jpeg, .thumbnailBytes = render.thumbnail});
}

// Detection is optional: on an exception the page simply comes in uncropped.
QCoro::Task<std::optional<CropQuad>> DocumentProvider::detectCorners(QString originalPath)
{
    try {
        co_return co_await pipeline_.detectCorners(originalPath);
    } catch (...) {
        co_return std::nullopt;
    }
}

// Callers share one preparation through a stored future, so simultaneous imports do not each clear
// and prepare the folder. The future stays stored after success and is dropped after a failure.
QCoro::Task<QString> DocumentProvider::originalsDir()
{
    if (!originalsDirTask_) {
        auto promise = std::make_shared<QPromise<QString>>();
        promise->start();
        originalsDirTask_ = promise->future();
        ++originalsDirToken_;
        prepareOriginalsDirInto(std::move(promise), originalsDirToken_);
    }
    const QFuture<QString> folder = *originalsDirTask_;
    co_return co_await folder;
}

// On failure the waiting callers receive the exception, and the stored future is dropped so that
// the next call tries again. The token keeps a late failure from dropping a newer preparation.
QCoro::Task<void> DocumentProvider::prepareOriginalsDirInto(std::shared_ptr<QPromise<QString>> promise,
                                                            std::uint64_t token)
{
    try {
        const QString folder = co_await prepareOriginalsDir();
        promise->addResult(folder);
    } catch (...) {
        promise->setException(std::current_exception());
        if (originalsDirTask_ && originalsDirToken_ == token)
            originalsDirTask_.reset();
    }
    promise->finish();
}

QCoro::Task<QString> DocumentProvider::prepareOriginalsDir()
{
    if (isPiedadeSession_ && piedadeDir_)
        co_return co_await preparePiedadeDir(*piedadeDir_);
    // Old originals are cleared only while there are no pages and no draft was written, since
    // either could still refer to them. A failed clearing does not stop the import.
    if (pages_.isEmpty() && !autosave_.wasWritten())
        co_await ignoringFailure(drafts_.clearStaleOriginals());
    co_return co_await drafts_.originalsDir();
}

} // namespace paginor
