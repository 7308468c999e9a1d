#include "presentation/providers/document_provider.h"

#include "domain/entities/state_error.h"
#include "domain/repositories/image_pipeline_repository.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/storage_files.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <QCoroFuture>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace paginor {

namespace {

const QString kDraftCorruptedMessage = QStringLiteral("Não foi possível recuperar o documento em andamento.");
const QString kPiedadeDraftMessage = QStringLiteral(
    "O documento em andamento era da Piedade e foi descartado: os documentos da Piedade não ficam salvos como "
    "rascunho.");

// Finishes a promise when the operation that owns it ends, however it ends.
class PromiseRelease
{
public:
    explicit PromiseRelease(std::shared_ptr<QPromise<void>> promise)
        : promise_(std::move(promise))
    { }
    PromiseRelease(const PromiseRelease &) = delete;
    PromiseRelease &operator=(const PromiseRelease &) = delete;
    ~PromiseRelease() { promise_->finish(); }

private:
    std::shared_ptr<QPromise<void>> promise_;
};

int qualityForLongestSide(int longestSide)
{
    if (longestSide <= 1000)
        return 95;
    if (longestSide <= 2000)
        return 90;
    return 85;
}

bool isPhotoSource(PageSource source)
{
    return source == PageSource::camera || source == PageSource::gallery;
}

// Unawaited store operations whose failures do not matter.
QCoro::Task<void> ignoringFailure(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) { }
}

QVariant errorValue(const std::optional<UiError> &error)
{
    if (!error)
        return {};
    return QVariantMap{{QStringLiteral("message"), error->message}, {QStringLiteral("retryable"), error->retryable}};
}

} // namespace

DocumentProvider::DocumentProvider(ImagePipelineRepository &pipeline, PdfGenerationProvider &generator,
                                   CompressionStrategyService &compression, DraftSessionService &drafts,
                                   PreferencesService &preferences, std::optional<CaptureSourceCleaner> sourceCleaner,
                                   QObject *parent)
    : QObject(parent)
    , pipeline_(pipeline)
    , generator_(generator)
    , drafts_(drafts)
    , preferences_(preferences)
    , sourceCleaner_(sourceCleaner ? std::move(*sourceCleaner) : CaptureSourceCleaner())
    , budget_(compression)
    , autosave_(drafts, kSaveDelay, this, [this] { flushDraft(); })
{
    connect(&generator_, &PdfGenerationProvider::changed, this, &DocumentProvider::changed);
}

DocumentProvider::~DocumentProvider() = default;

// ---- state -------------------------------------------------------------------------------

bool DocumentProvider::isProcessing() const
{
    return busyCount_ > 0 || generator_.isGenerating();
}

QStringList DocumentProvider::renderingPageIds() const
{
    return work_.renderingIds();
}

std::optional<UiError> DocumentProvider::uiError() const
{
    return uiError_ ? uiError_ : generator_.uiError();
}

bool DocumentProvider::canUndo() const
{
    return history_.canUndo() && !_historyBlocked();
}

bool DocumentProvider::canRedo() const
{
    return history_.canRedo() && !_historyBlocked();
}

bool DocumentProvider::allPagesUseSameFilter() const
{
    return std::all_of(pages_.cbegin(), pages_.cend(), [this](const DocumentPage &page) {
        return page.edits().filter() == pages_.first().edits().filter();
    });
}

QStringList DocumentProvider::generatedPdfPaths() const
{
    return generator_.generatedPdfPaths();
}

std::optional<QString> DocumentProvider::progressMessage() const
{
    if (pdfImports_.isEmpty())
        return generator_.progressMessage();
    const PdfImport &import = *pdfImports_.last();
    if (import.cancelled)
        return QStringLiteral("Cancelando a importação...");
    if (import.total == 0)
        return QStringLiteral("Importando PDF...");
    const int page = std::min(import.done + 1, import.total);
    const QString format = import.rasterising ? QStringLiteral("Lendo o PDF (página %1 de %2)")
                                              : QStringLiteral("Importando PDF (página %1 de %2)");
    return format.arg(page).arg(import.total);
}

bool DocumentProvider::canCancelPdfImport() const
{
    return std::any_of(pdfImports_.cbegin(), pdfImports_.cend(),
                       [](const std::shared_ptr<PdfImport> &import) { return !import->cancelled; });
}

int DocumentProvider::ocrFailedPages() const
{
    return generator_.ocrFailedPages();
}

double DocumentProvider::estimatedSizeMB() const
{
    return generator_.estimateSizeMB(pages_);
}

int DocumentProvider::estimatedPartsCount() const
{
    return generator_.estimatePartsCount(pages_);
}

QVariant DocumentProvider::draftSummaryValue() const
{
    if (!draftSummary_)
        return {};
    return QVariantMap{{QStringLiteral("pageCount"), draftSummary_->pageCount}};
}

QVariant DocumentProvider::uiErrorValue() const
{
    return errorValue(uiError());
}

QVariant DocumentProvider::progressMessageValue() const
{
    const std::optional<QString> message = progressMessage();
    return message ? QVariant(*message) : QVariant();
}

// ---- lifecycle ---------------------------------------------------------------------------

QCoro::Task<void> DocumentProvider::loadPreferences()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> load = promise->future();
    preferencesLoad_ = load;
    _readPreferencesInto(std::move(promise));
    co_await load;
}

QCoro::Task<void> DocumentProvider::_readPreferencesInto(std::shared_ptr<QPromise<void>> promise)
{
    const PromiseRelease release(promise);
    try {
        lastFilter_ = co_await preferences_.get(preference::lastFilter);
    } catch (...) { }
}

QCoro::Task<void> DocumentProvider::_waitPreferences()
{
    if (preferencesLoad_) {
        const QFuture<void> load = *preferencesLoad_;
        co_await load;
    }
}

void DocumentProvider::setFormData(DocumentFormData form)
{
    const QByteArray before = formData_ ? formData_->toJson().toJson() : OrderedJson().toJson();
    if (form.toJson().toJson() != before)
        _markChanged();
    formData_ = std::move(form);
    _scheduleSave();
}

void DocumentProvider::clearDocument()
{
    if (isPiedadeSession_) {
        endPiedadeSession();
        return;
    }
    autosave_.cancel();
    draftSummary_.reset();
    generator_.clearOcrCache();
    _resetMemory();
    autosave_.discard();
}

void DocumentProvider::clearUiError()
{
    uiError_.reset();
    if (generator_.uiError())
        generator_.clearUiError();
    else
        emit changed();
}

QCoro::Task<void> DocumentProvider::waitPendingRenders()
{
    co_await work_.waitPendingRuns();
}

void DocumentProvider::dispose()
{
    if (disposed_)
        return;
    if (autosave_.isPending())
        flushDraft();
    autosave_.cancel();
    if (isPiedadeSession_)
        _endPiedadeFiles();
    disconnect(&generator_, nullptr, this, nullptr);
    disposed_ = true;
    blockSignals(true);
}

// ---- work items, resets ------------------------------------------------------------------

void DocumentProvider::_beginWork()
{
    ++busyCount_;
    emit changed();
}

void DocumentProvider::_endWork()
{
    --busyCount_;
    _scheduleSave();
}

bool DocumentProvider::_historyBlocked() const
{
    return isProcessing() || work_.isRendering();
}

int DocumentProvider::_indexOfId(const QString &id) const
{
    for (int index = 0; index < pages_.size(); ++index) {
        if (pages_[index].id() == id)
            return index;
    }
    return -1;
}

void DocumentProvider::_invalidate()
{
    ++epoch_;
    history_.reset();
    work_.clear();
    _publishRendering();
}

void DocumentProvider::_resetMemory()
{
    if (isPiedadeSession_)
        _endPiedadeFiles();
    _invalidate();
    originalsDirTask_.reset();
    formData_.reset();
    _replacePages({});
    editingPdfPaths_.clear();
    isEditingExisting_ = false;
    autosave_.setWritten(false);
    isPristine_ = false;
    uiError_.reset();
    generator_.clear();
    emit changed();
}

void DocumentProvider::_setPages(QList<DocumentPage> pages)
{
    pages_ = std::move(pages);
    pagesModel_.update(pages_);
}

void DocumentProvider::_replacePages(QList<DocumentPage> pages)
{
    pages_ = std::move(pages);
    pagesModel_.reset(pages_);
}

void DocumentProvider::_publishRendering()
{
    const QStringList ids = work_.renderingIds();
    pagesModel_.setRenderingIds(QSet<QString>(ids.cbegin(), ids.cend()));
}

QString DocumentProvider::_newId()
{
    static std::atomic<std::uint64_t> counter{0};
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return QString::number(micros) + u'_' + QString::number(++counter);
}

// ---- draft -------------------------------------------------------------------------------

bool DocumentProvider::_draftDisabled() const
{
    return isPiedadeSession_ || (formData_ && formData_->locationType() == LocationType::piedade);
}

void DocumentProvider::_scheduleSave()
{
    _trimHistory();
    emit changed();
    if (isPristine_ || _draftDisabled())
        return;
    autosave_.schedule();
}

void DocumentProvider::_trimHistory()
{
    history_.trim(pages_);
}

QCoro::Task<bool> DocumentProvider::flushDraft()
{
    try {
        co_await saveDraftNow();
        co_return true;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> DocumentProvider::saveDraftNow()
{
    autosave_.cancel();
    if (_draftDisabled())
        co_return;
    // Stale originals of an emptied document go with the next clean-up or clearDocument.
    // A named local: GCC 12 destroys temporaries inside a co_await expression twice.
    DraftSession session{pages_, formData_, editingPdfPaths_};
    co_await autosave_.write(std::move(session));
}

QCoro::Task<void> DocumentProvider::loadDraftSummary()
{
    try {
        draftSummary_ = co_await drafts_.summary();
        if (drafts_.lastLoadCorrupted())
            uiError_ = UiError{kDraftCorruptedMessage, false};
    } catch (...) {
        draftSummary_.reset();
    }
    emit changed();
}

QCoro::Task<bool> DocumentProvider::restoreDraft()
{
    if (isPiedadeSession_)
        co_return false;
    const std::uint64_t epoch = epoch_;
    std::optional<DraftSession> draft;
    std::exception_ptr failure;
    try {
        draft = co_await drafts_.load();
    } catch (...) {
        failure = std::current_exception();
    }
    if (epoch != epoch_)
        co_return false;
    if (failure) {
        uiError_ = UiError::from(failure, QStringLiteral("recuperar o documento em andamento"));
        emit changed();
        co_return false;
    }
    if (!draft) {
        if (drafts_.lastLoadCorrupted())
            uiError_ = UiError{kDraftCorruptedMessage, false};
        draftSummary_.reset();
        emit changed();
        co_return false;
    }
    if (draft->formData && draft->formData->locationType() == LocationType::piedade) {
        co_await autosave_.discard();
        if (epoch == epoch_) {
            draftSummary_.reset();
            uiError_ = UiError{kPiedadeDraftMessage, false};
            emit changed();
        }
        co_return false;
    }

    _invalidate();
    const std::uint64_t restored = epoch_;
    const QList<DocumentPage> pages = draft->pages;
    formData_ = std::move(draft->formData);
    editingPdfPaths_ = draft->editingPdfPaths;
    isEditingExisting_ = !editingPdfPaths_.isEmpty();
    draftSummary_.reset();
    autosave_.setWritten(true);
    isPristine_ = false;
    _replacePages(pages);

    const EditTransform unchanged = [](const PageEdits &edits) { return edits; };
    const EditOptions options;
    for (const DocumentPage &page : pages) {
        if (epoch_ != restored)
            co_return false;
        if (!page.imageBytes())
            co_await _editPage(page.id(), unchanged, options);
    }
    if (epoch_ != restored)
        co_return false;
    emit changed();
    co_return true;
}

void DocumentProvider::closeKeepingDraft()
{
    if (autosave_.isPending())
        flushDraft();
    autosave_.cancel();
    _resetMemory();
}

void DocumentProvider::_onPdfSaved()
{
    autosave_.dropAfterOutput();
}

// ---- history -----------------------------------------------------------------------------

void DocumentProvider::_record()
{
    history_.record(pages_);
}

void DocumentProvider::_clearHistory()
{
    history_.clear();
}

std::function<void()> DocumentProvider::_recordOnce()
{
    auto recorded = std::make_shared<bool>(false);
    return [this, recorded] {
        if (*recorded)
            return;
        *recorded = true;
        _record();
    };
}

void DocumentProvider::beginEditSession()
{
    history_.beginSession();
}

void DocumentProvider::endEditSession()
{
    history_.endSession();
}

void DocumentProvider::undo()
{
    if (_historyBlocked())
        return;
    std::optional<QList<DocumentPage>> snapshot = history_.undo(pages_);
    if (!snapshot)
        return;
    _restore(std::move(*snapshot));
}

void DocumentProvider::redo()
{
    if (_historyBlocked())
        return;
    std::optional<QList<DocumentPage>> snapshot = history_.redo(pages_);
    if (!snapshot)
        return;
    _restore(std::move(*snapshot));
}

void DocumentProvider::_restore(QList<DocumentPage> pages)
{
    _markChanged();
    _setPages(std::move(pages));
    _scheduleSave();
}

// ---- import ------------------------------------------------------------------------------

QCoro::Task<QList<int>> DocumentProvider::addPages(QStringList paths, PageSource source, std::optional<int> insertAt)
{
    const std::optional<int> start = _insertionStart(insertAt);
    const std::function<QCoro::Task<QList<int>>()> insert = [this, paths, source, start] {
        return _insertPages(paths, source, start);
    };
    co_return co_await _discardingPiedadeSources(paths, insert);
}

QCoro::Task<int> DocumentProvider::addPagesFromPdf(QString pdfPath, std::optional<int> insertAt)
{
    const std::optional<int> start = _insertionStart(insertAt);
    const std::function<QCoro::Task<int>()> rasterise = [this, pdfPath, start] {
        return _addPagesFromPdf(pdfPath, start);
    };
    const QStringList sources{pdfPath};
    co_return co_await _discardingPiedadeSources(sources, rasterise);
}

QCoro::Task<int> DocumentProvider::_addPagesFromPdf(QString pdfPath, std::optional<int> start)
{
    const std::uint64_t epoch = epoch_;
    const bool wasPristine = isPristine_;
    uiError_.reset();
    const auto import = std::make_shared<PdfImport>();
    pdfImports_.append(import);
    _beginWork();
    int added = 0;
    QStringList images;
    std::exception_ptr failure;
    try {
        // In a Piedade session the pages are rasterised into the session's own folder.
        std::optional<QString> outputDir;
        if (isPiedadeSession_)
            outputDir = co_await _originalsDir();
        QPointer<DocumentProvider> self(this);
        const PdfReaderService::Progress progress = [self, import](int rendered, int total) {
            import->done = rendered;
            import->total = total;
            if (self)
                emit self->changed();
        };
        if (!import->cancelled)
            images = co_await pdfReader_.extractPageImages(pdfPath, false, outputDir, progress);
        import->rasterising = false;
        import->done = 0;
        const QList<int> inserted = co_await _insertPages(images, PageSource::pdf, start, import);
        added = int(inserted.size());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!images.isEmpty())
        co_await StorageFiles::removeQuietlyInBackground(images);
    pdfImports_.removeAll(import);
    if (import->cancelled) {
        added = 0;
        // Nothing else refers to the originals of the withdrawn pages: the history never saw them.
        const QStringList originals = epoch == epoch_ ? _withdrawImport(*import, wasPristine) : QStringList();
        if (!originals.isEmpty())
            co_await StorageFiles::removeQuietlyInBackground(originals);
    } else if (failure) {
        added = 0;
        if (epoch == epoch_)
            uiError_ = UiError::from(failure, QStringLiteral("importar o PDF"));
    }
    _endWork();
    co_return epoch == epoch_ ? added : 0;
}

void DocumentProvider::cancelPdfImport()
{
    if (!canCancelPdfImport())
        return;
    for (const std::shared_ptr<PdfImport> &import : std::as_const(pdfImports_))
        import->cancelled = true;
    pdfReader_.cancel();
    emit changed();
}

QStringList DocumentProvider::_withdrawImport(const PdfImport &import, bool wasPristine)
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
    if (import.recorded)
        history_.dropLatest();
    _setPages(std::move(kept));
    isPristine_ = wasPristine;
    return originals;
}

QList<int> DocumentProvider::cropQueueFor(const QList<int> &indices) const
{
    return cropQueue(pages_, indices);
}

QList<int> DocumentProvider::cropQueue(const QList<DocumentPage> &pages, const QList<int> &indices)
{
    QList<int> queue;
    for (const int index : indices) {
        if (index >= 0 && index < pages.size() && isPhotoSource(pages[index].source()))
            queue.append(index);
    }
    return queue;
}

std::optional<int> DocumentProvider::_insertionStart(std::optional<int> insertAt) const
{
    if (!insertAt || _historyBlocked())
        return std::nullopt;
    return std::clamp(*insertAt, 0, pageCount());
}

QCoro::Task<QList<int>> DocumentProvider::_insertPages(QStringList paths, PageSource source, std::optional<int> start,
                                                       std::shared_ptr<PdfImport> pdfImport)
{
    const std::uint64_t epoch = epoch_;
    uiError_.reset();
    _beginWork();
    QList<int> positions;
    const QString action = QStringLiteral("importar a imagem");
    try {
        co_await _waitPreferences();
        const QString folder = co_await _originalsDir();
        int handled = 0;
        for (const QString &path : std::as_const(paths)) {
            if (epoch != epoch_ || (pdfImport && pdfImport->cancelled))
                break;
            std::optional<DocumentPage> page;
            try {
                page = co_await _importPage(path, source, folder);
            } catch (...) {
                if (epoch == epoch_)
                    uiError_ = UiError::from(std::current_exception(), action);
            }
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
            if (epoch != epoch_)
                break;
            _markChanged();
            if (positions.isEmpty()) {
                const int version = history_.version();
                _record();
                if (pdfImport)
                    pdfImport->recorded = history_.version() != version;
            }
            if (pdfImport)
                pdfImport->insertedIds.insert(page->id());
            const int wanted = start ? *start + int(positions.size()) : pageCount();
            const int position = std::clamp(wanted, 0, pageCount());
            QList<DocumentPage> pages = pages_;
            pages.insert(position, std::move(*page));
            _setPages(std::move(pages));
            positions.append(position);
            emit changed();
        }
    } catch (...) {
        if (epoch == epoch_)
            uiError_ = UiError::from(std::current_exception(), action);
    }
    _endWork();
    if (epoch != epoch_)
        co_return QList<int>();
    co_return positions;
}

QCoro::Task<DocumentPage> DocumentProvider::_importPage(QString path, PageSource source, QString folder,
                                                        std::optional<QString> id)
{
    const QString pageId = id.value_or(_newId());
    const IngestResult original = co_await pipeline_.ingest(path, folder);
    if (_isEndedPiedadeDir(folder)) {
        const QStringList endedFolder{folder};
        co_await StorageFiles::removeQuietlyInBackground(endedFolder);
        throw StateError(QStringLiteral("A sessão da Piedade acabou."));
    }
    const int quality = qualityForLongestSide(std::max(original.width, original.height));
    const ImageFilter filter = source == PageSource::pdf ? ImageFilter::original : lastFilter_;
    PageEdits edits(std::nullopt, std::nullopt, CropMode::full, 0, filter, 0, 0, quality);
    if (isPhotoSource(source)) {
        const std::optional<CropQuad> quad = co_await _detectCorners(original.path);
        if (quad)
            edits = edits.copyWith({.quad = *quad, .autoQuad = *quad, .cropMode = CropMode::automatic});
    }
    const RenderResult render = co_await pipeline_.render(original.path, edits);
    const std::int64_t size = render.jpeg.size();
    co_return DocumentPage(pageId, original.path, render.width, render.height, source, size, size,
                           {.edits = edits, .imageBytes = render.jpeg, .thumbnailBytes = render.thumbnail});
}

QCoro::Task<std::optional<CropQuad>> DocumentProvider::_detectCorners(QString originalPath)
{
    try {
        co_return co_await pipeline_.detectCorners(originalPath);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<QString> DocumentProvider::_originalsDir()
{
    if (!originalsDirTask_) {
        auto promise = std::make_shared<QPromise<QString>>();
        promise->start();
        originalsDirTask_ = promise->future();
        ++originalsDirToken_;
        _prepareOriginalsDirInto(std::move(promise), originalsDirToken_);
    }
    const QFuture<QString> folder = *originalsDirTask_;
    co_return co_await folder;
}

QCoro::Task<void> DocumentProvider::_prepareOriginalsDirInto(std::shared_ptr<QPromise<QString>> promise,
                                                             std::uint64_t token)
{
    try {
        const QString folder = co_await _prepareOriginalsDir();
        promise->addResult(folder);
    } catch (...) {
        promise->setException(std::current_exception());
        if (originalsDirTask_ && originalsDirToken_ == token)
            originalsDirTask_.reset();
    }
    promise->finish();
}

QCoro::Task<QString> DocumentProvider::_prepareOriginalsDir()
{
    if (isPiedadeSession_ && piedadeDir_)
        co_return co_await _preparePiedadeDir(*piedadeDir_);
    if (pages_.isEmpty() && !autosave_.wasWritten())
        co_await ignoringFailure(drafts_.clearStaleOriginals());
    co_return co_await drafts_.originalsDir();
}

// ---- edits -------------------------------------------------------------------------------

QCoro::Task<bool> DocumentProvider::_editPage(QString id, EditTransform transform, EditOptions options)
{
    const std::uint64_t epoch = epoch_;
    _beginWork();
    bool stored = false;
    try {
        const auto step = [this, epoch, id, transform, options] { return _editStep(epoch, id, transform, options); };
        stored = co_await work_.enqueue<bool>(id, step);
    } catch (...) {
        if (options.reportError && epoch == epoch_)
            uiError_ = UiError::from(std::current_exception(), QStringLiteral("aplicar a edição"));
        stored = false;
    }
    _endWork();
    co_return stored;
}

QCoro::Task<bool> DocumentProvider::_editStep(std::uint64_t epoch, QString id, EditTransform transform,
                                              EditOptions options)
{
    int index = _indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return false;
    const DocumentPage page = pages_[index];
    const PageEdits old = page.edits();
    const PageEdits edits = transform(old);
    if (options.skipUnchanged && edits == old && page.imageBytes())
        co_return true;
    const RenderResult render = co_await pipeline_.render(page.imagePath(), edits);
    index = _indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return false;
    _markChanged();
    const bool changedEdits = edits != old;
    if (changedEdits && options.beforeMutate)
        options.beforeMutate();
    index = _indexOfId(id);
    QList<DocumentPage> pages = pages_;
    pages[index] = pages_[index].copyWith({.imageBytes = render.jpeg,
                                           .thumbnailBytes = render.thumbnail,
                                           .width = render.width,
                                           .height = render.height,
                                           .edits = edits,
                                           .currentSizeBytes = render.jpeg.size()});
    _setPages(std::move(pages));
    if (changedEdits && options.onBefore)
        options.onBefore(id, old);
    co_return true;
}

QCoro::Task<bool> DocumentProvider::updateEditsWith(int index, EditTransform transform)
{
    if (index < 0 || index >= pageCount())
        co_return false;
    const QString id = pages_[index].id();
    const EditOptions options{.beforeMutate = [this] { _record(); }};
    co_return co_await _editPage(id, std::move(transform), options);
}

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
    const EditOptions options{.beforeMutate = [this] { _record(); }, .onBefore = std::move(onBefore)};
    const bool stored = co_await _editPage(id, setFilter, options);
    if (stored)
        co_await _rememberFilter(filter);
}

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
    const std::function<void()> recordOnce = _recordOnce();
    const int count = co_await _runBulk(ids, setFilter, recordOnce, std::move(onBefore));
    if (count > 0)
        co_await _rememberFilter(filter);
    co_return count;
}

QCoro::Task<int> DocumentProvider::applyFilterToPages(QList<int> indices, ImageFilter filter)
{
    const EditTransform setFilter = [filter](const PageEdits &edits) { return edits.copyWith({.filter = filter}); };
    const int count = co_await _bulkCommand(std::move(indices), setFilter);
    if (count > 0)
        co_await _rememberFilter(filter);
    co_return count;
}

QCoro::Task<int> DocumentProvider::rotatePages(QList<int> indices)
{
    const EditTransform turn = [](const PageEdits &edits) { return edits.rotate(90); };
    co_return co_await _bulkCommand(std::move(indices), turn);
}

QCoro::Task<void> DocumentProvider::compressPages(QList<int> indices, int quality)
{
    co_await _compress(std::move(indices), quality, true);
}

QCoro::Task<int> DocumentProvider::_bulkCommand(QList<int> indices, EditTransform transform)
{
    if (_historyBlocked())
        co_return 0;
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
    const std::function<void()> recordOnce = _recordOnce();
    co_return co_await _runBulk(ids, std::move(transform), recordOnce);
}

QCoro::Task<int> DocumentProvider::_runBulk(QStringList ids, EditTransform transform,
                                            std::function<void()> beforeMutate, OnBefore onBefore)
{
    const PageWorkChains::BulkRun tracked(work_);
    co_return co_await _bulkRun(std::move(ids), std::move(transform), std::move(beforeMutate), std::move(onBefore));
}

QCoro::Task<int> DocumentProvider::_bulkRun(QStringList ids, EditTransform transform,
                                            std::function<void()> beforeMutate, OnBefore onBefore)
{
    const std::uint64_t epoch = epoch_;
    work_.markRendering(ids);
    _publishRendering();
    emit changed();

    int count = 0;
    int failures = 0;
    const EditOptions options{
        .beforeMutate = beforeMutate, .onBefore = onBefore, .reportError = false, .skipUnchanged = true};
    for (const QString &id : std::as_const(ids)) {
        const bool stored = co_await _editPage(id, transform, options);
        if (epoch != epoch_)
            co_return count;
        if (stored)
            ++count;
        else if (_indexOfId(id) >= 0)
            ++failures;
        work_.unmarkRendering(id);
        _publishRendering();
        emit changed();
    }
    if (failures > 0) {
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

QCoro::Task<void> DocumentProvider::_compress(QList<int> indices, int quality, bool record)
{
    if (quality < PageEdits::kMinQuality || quality > PageEdits::kMaxQuality)
        co_return;
    const std::function<void()> beforeMutate = record ? _recordOnce() : std::function<void()>();
    _beginWork();
    const EditTransform setQuality = [quality](const PageEdits &edits) { return edits.copyWith({.quality = quality}); };
    for (const int index : std::as_const(indices)) {
        if (index < 0 || index >= pageCount())
            continue;
        const QString id = pages_[index].id();
        const EditOptions options{.beforeMutate = beforeMutate};
        co_await _editPage(id, setQuality, options);
    }
    _endWork();
}

QCoro::Task<bool> DocumentProvider::replacePage(int index, QString path, PageSource source)
{
    const std::function<QCoro::Task<bool>()> replace = [this, index, path, source] {
        return _replacePage(index, path, source);
    };
    const QStringList sources{path};
    co_return co_await _discardingPiedadeSources(sources, replace);
}

QCoro::Task<bool> DocumentProvider::_replacePage(int index, QString path, PageSource source)
{
    if (index < 0 || index >= pageCount())
        co_return false;
    const QString id = pages_[index].id();
    const std::uint64_t epoch = epoch_;
    _beginWork();
    bool replaced = false;
    try {
        const auto step = [this, epoch, id, path, source] { return _replaceStep(epoch, id, path, source); };
        replaced = co_await work_.enqueue<bool>(id, step);
    } catch (...) {
        if (epoch == epoch_)
            uiError_ = UiError::from(std::current_exception(), QStringLiteral("substituir a página"));
        replaced = false;
    }
    _endWork();
    co_return replaced;
}

QCoro::Task<bool> DocumentProvider::_replaceStep(std::uint64_t epoch, QString id, QString path, PageSource source)
{
    if (epoch != epoch_ || _indexOfId(id) < 0)
        co_return false;
    const QString folder = co_await _originalsDir();
    DocumentPage page = co_await _importPage(path, source, folder, id);
    const int index = _indexOfId(id);
    if (epoch != epoch_ || index < 0)
        co_return false;
    _markChanged();
    _record();
    QList<DocumentPage> pages = pages_;
    pages[index] = std::move(page);
    _setPages(std::move(pages));
    co_return true;
}

QCoro::Task<std::optional<QMap<ImageFilter, QByteArray>>> DocumentProvider::filterPreviewsFor(int index)
{
    if (index < 0 || index >= pageCount())
        co_return std::nullopt;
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
    if (epoch == epoch_) {
        uiError_ = UiError::from(failure, QStringLiteral("abrir o recorte"));
        emit changed();
    }
    co_return std::nullopt;
}

bool DocumentProvider::detectionFailed(const QString &id) const
{
    const int index = _indexOfId(id);
    return index >= 0 && isPhotoSource(pages_[index].source()) && !pages_[index].edits().autoQuad();
}

QCoro::Task<void> DocumentProvider::_rememberFilter(ImageFilter filter)
{
    lastFilter_ = filter;
    try {
        co_await preferences_.save(preference::lastFilter, filter);
    } catch (...) { }
}

} // namespace paginor
