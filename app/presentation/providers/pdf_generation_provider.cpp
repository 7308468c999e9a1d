/*
 * Turns each way of filing a document (new, replacing, staged) into one callable and sends it
 * through a single guarded run that keeps the state the screens read. The run refuses a second
 * generation, an empty page list and Piedade locations; otherwise it resets the state, awaits the
 * callable and turns its outcome or exception into paths, staged parts or an error. Recognition
 * steps reported meanwhile update the progress text and the failure count. Estimates, commits of
 * staged parts and cache calls go straight to the filing service and leave that state alone.
 */
#include "presentation/providers/pdf_generation_provider.h"

#include "core/utils/byte_size.h"
#include "infrastructure/services/filing/document_filing_service.h"

#include <QVariantMap>

namespace paginor {

PdfGenerationProvider::PdfGenerationProvider(std::unique_ptr<DocumentFilingService> filing, QObject *parent)
    : QObject(parent)
    , filing_(std::move(filing))
{ }

PdfGenerationProvider::~PdfGenerationProvider() = default;

QVariant PdfGenerationProvider::uiErrorValue() const
{
    if (!uiError_)
        return QVariant();
    return QVariantMap{{QStringLiteral("message"), uiError_->message},
                       {QStringLiteral("retryable"), uiError_->retryable}};
}

QVariant PdfGenerationProvider::progressMessageValue() const
{
    return progressMessage_ ? QVariant(*progressMessage_) : QVariant();
}

QCoro::Task<std::optional<QString>> PdfGenerationProvider::generatePdf(bool overwriteBase, DocumentFormData formData,
                                                                       bool showCover, QList<DocumentPage> pages,
                                                                       PdfSetDraft draft)
{
    // Read before the pages are moved into the callable below.
    const bool hasPages = !pages.isEmpty();
    // The run needs a form of its own for the location check, as the callable takes the other one.
    DocumentFormData form = formData;
    // This function is not a coroutine, so its locals end at the return. The run takes the
    // callable by value, and its coroutine frame keeps the captured form and pages alive while the
    // filing is awaited.
    const Filing filing = [this, overwriteBase, formData = std::move(formData), showCover, pages = std::move(pages),
                           draft](ProgressListener progress) {
        return filing_->fileDocument(overwriteBase, formData, showCover, pages, std::move(progress), draft);
    };
    return runGeneration(std::move(form), hasPages, QStringLiteral("gerar o PDF"), filing);
}

QCoro::Task<std::optional<QString>>
PdfGenerationProvider::generatePdfAndReplace(QStringList sourcePaths, DocumentFormData formData, bool showCover,
                                             QList<DocumentPage> pages, PdfSetDraft draft)
{
    const bool hasPages = !pages.isEmpty();
    DocumentFormData form = formData;
    const Filing filing = [this, sourcePaths = std::move(sourcePaths), formData = std::move(formData), showCover,
                           pages = std::move(pages), draft](ProgressListener progress) {
        return filing_->fileReplacing(sourcePaths, formData, showCover, pages, std::move(progress), draft);
    };
    return runGeneration(std::move(form), hasPages, QStringLiteral("salvar o PDF"), filing);
}

QCoro::Task<std::optional<QString>> PdfGenerationProvider::stagePdf(DocumentFormData formData, bool showCover,
                                                                    QList<DocumentPage> pages, QSet<QString> taken)
{
    const bool hasPages = !pages.isEmpty();
    DocumentFormData form = formData;
    const Filing filing = [this, formData = std::move(formData), showCover, pages = std::move(pages),
                           taken = std::move(taken)](ProgressListener progress) {
        return filing_->stageDocument(formData, showCover, pages, std::move(progress), taken);
    };
    return runGeneration(std::move(form), hasPages, QStringLiteral("gerar o PDF"), filing);
}

QCoro::Task<QList<PdfLeftBehind>> PdfGenerationProvider::commitStaged(QList<PdfSetPart> parts, QStringList deletions)
{
    return filing_->commitStaged(std::move(parts), std::move(deletions));
}

QCoro::Task<void> PdfGenerationProvider::dropStaged(QList<PdfSetPart> parts)
{
    return filing_->dropStaged(std::move(parts));
}

// When busy or without pages it answers none with no error and no signal, so a running
// generation's state is not disturbed.
QCoro::Task<std::optional<QString>> PdfGenerationProvider::runGeneration(DocumentFormData formData, bool hasPages,
                                                                         QString failureAction, Filing filing)
{
    // Two runs at once would claim the same free name and write the same temporary file.
    if (isGenerating_ || !hasPages)
        co_return std::nullopt;
    // Comes before the reset in startGeneration, so a refused form replaces the error but keeps
    // the staged parts of an earlier run.
    if (refusePiedade(formData))
        co_return std::nullopt;
    startGeneration();
    // Captures this provider, which must therefore outlive the run.
    const ProgressListener progress = [this](const RecognitionProgress &step) { showRecognition(step); };
    std::optional<QString> answer;
    std::exception_ptr failure;
    try {
        const FilingOutcome outcome = co_await filing(progress);
        generatedPdfPaths_ = outcome.savedPaths;
        stagedParts_ = outcome.staged;
        // Relies on a successful filing naming at least one path, since first() needs a non-empty
        // list.
        answer = outcome.savedPaths.first();
        if (outcome.sourceLeftBehind)
            uiError_ =
                UiError{QStringLiteral("Os arquivos foram salvos, mas não foi possível excluir o original."), false};
    } catch (...) {
        // Failures stop here: the caller gets an empty answer instead of an exception, and the run
        // goes on to finishGeneration, without which the busy flag would block later runs.
        failure = std::current_exception();
    }
    if (failure) {
        answer.reset();
        uiError_ = UiError::from(failure, failureAction);
    }
    // Last, so that its signal shows the paths or the error together with the cleared busy flag.
    finishGeneration();
    co_return answer;
}

qint64 PdfGenerationProvider::estimateSizeBytes(const QList<DocumentPage> &pages) const
{
    return filing_->estimateSizeBytes(pages);
}

double PdfGenerationProvider::estimateSizeMB(const QList<DocumentPage> &pages) const
{
    // The conversion comes before the division to keep the fraction: 1,572,864 bytes give 1.5.
    return double(estimateSizeBytes(pages)) / kBytesPerMebibyte;
}

int PdfGenerationProvider::estimatePartsCount(const QList<DocumentPage> &pages) const
{
    return filing_->estimatePartsCount(pages);
}

void PdfGenerationProvider::clear()
{
    // The busy flag and the progress text are left alone, so clearing during a run does not let a
    // second one start.
    generatedPdfPaths_.clear();
    stagedParts_.clear();
    uiError_.reset();
    ocrFailedPages_ = 0;
}

void PdfGenerationProvider::clearOcrCache()
{
    filing_->clearOcrCache();
}

void PdfGenerationProvider::clearUiError()
{
    uiError_.reset();
    emit changed();
}

QStringList PdfGenerationProvider::ocrCacheKeys() const
{
    return filing_->ocrCacheKeys();
}

void PdfGenerationProvider::startGeneration()
{
    // Paths from an earlier run stay until a new outcome replaces them; staged parts, error and
    // failure count start afresh.
    isGenerating_ = true;
    stagedParts_.clear();
    uiError_.reset();
    ocrFailedPages_ = 0;
    emit changed();
}

void PdfGenerationProvider::finishGeneration()
{
    isGenerating_ = false;
    progressMessage_.reset();
    emit changed();
}

bool PdfGenerationProvider::refusePiedade(const DocumentFormData &formData)
{
    if (formData.locationType() != LocationType::piedade)
        return false;
    uiError_ = UiError{QStringLiteral("Os documentos da Piedade são salvos um a um, na revisão da Piedade."), false};
    emit changed();
    return true;
}

void PdfGenerationProvider::setProgress(std::optional<QString> message)
{
    progressMessage_ = std::move(message);
    emit changed();
}

void PdfGenerationProvider::showRecognition(const RecognitionProgress &progress)
{
    // Set before setProgress, whose signal publishes both values. Page 3 of 12 reads "Reconhecendo
    // texto (3 de 12)"; a step without a page clears the text but still delivers the count.
    ocrFailedPages_ = progress.failedPages;
    if (progress.page)
        setProgress(QStringLiteral("Reconhecendo texto (%1 de %2)").arg(*progress.page).arg(progress.pageCount));
    else
        setProgress(std::nullopt);
}

} // namespace paginor
