/*
 * Splits a PDF in one guarded run: split() takes the busy flag, _generateParts() does the work and
 * _finish() releases the flag whatever the outcome. The work goes from page images on disk,
 * through DocumentPage objects made by _pageFrom(), to parts the generator stages group by group,
 * and a single commit files them together. Failures end up in uiError_, while progress comes from
 * the generator's message or from progress_. Both reach listeners through the one changed signal.
 */
#include "presentation/providers/pdf_tools_provider.h"

#include "core/utils/path_utils.h"
#include "core/utils/unique_stamp.h"
#include "domain/entities/page_edits.h"
#include "domain/entities/pdf_metadata.h"
#include "domain/repositories/image_pipeline_repository.h"
#include "infrastructure/services/page_image_file.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/storage/storage_files.h"
#include "presentation/providers/pdf_generation_provider.h"
#include "presentation/providers/pdf_split_exception.h"

#include <QVariantMap>

#include <atomic>

namespace paginor {

namespace {

// The page identifiers of the process.
std::atomic<qint64> pageCounter{0};

} // namespace

PdfToolsProvider::PdfToolsProvider(PdfGenerationProvider &generator, FiledPdfReader filed, PdfReaderService reader,
                                   ImagePipelineRepository &pipeline, QObject *parent)
    : QObject(parent)
    , generator_(generator)
    , filed_(std::move(filed))
    , reader_(reader)
    , pipeline_(pipeline)
{
    // The connection is kept so that dispose() can cut this link alone; the destructor calling
    // dispose() a second time is harmless.
    generatorConnection_ =
        connect(&generator_, &PdfGenerationProvider::changed, this, &PdfToolsProvider::_onGenerationChanged);
}

PdfToolsProvider::~PdfToolsProvider()
{
    dispose();
}

std::optional<QString> PdfToolsProvider::progressLabel() const
{
    if (isBusy_ && generator_.progressMessage())
        return generator_.progressMessage();
    return progress_;
}

QVariant PdfToolsProvider::progressLabelValue() const
{
    const std::optional<QString> label = progressLabel();
    return label ? QVariant(*label) : QVariant();
}

QVariant PdfToolsProvider::uiErrorValue() const
{
    if (!uiError_)
        return QVariant();
    return QVariantMap{{QStringLiteral("message"), uiError_->message},
                       {QStringLiteral("retryable"), uiError_->retryable}};
}

QCoro::Task<QStringList> PdfToolsProvider::split(QString path, DocumentFormData formData, QList<QList<int>> groups,
                                                 bool deleteSource)
{
    if (isBusy_)
        co_return QStringList();
    // Set before the first co_await, so a second call arriving while this one is suspended meets
    // the guard above.
    isBusy_ = true;
    uiError_.reset();
    ocrFailedPages_ = 0;

    QStringList answer;
    // _generateParts() turns failures of its main block into uiError_ itself. What can still be
    // thrown, such as an error from its cleanup, is held here until _finish() has run; otherwise
    // the tool would stay busy and refuse each later split.
    std::exception_ptr unexpected;
    try {
        const std::optional<QStringList> saved = co_await _generateParts(path, formData, groups, deleteSource);
        if (saved)
            answer = *saved;
    } catch (...) {
        unexpected = std::current_exception();
    }
    _finish();
    if (unexpected)
        std::rethrow_exception(unexpected);
    co_return answer;
}

QCoro::Task<std::optional<QStringList>> PdfToolsProvider::_generateParts(QString path, DocumentFormData formData,
                                                                         QList<QList<int>> groups, bool deleteSource)
{
    _setProgress(QStringLiteral("Lendo o PDF..."));
    QStringList images;
    QStringList saved;
    QList<PdfSetPart> staged;
    // A co_await is not allowed inside a catch handler, so the exception is stored and the awaited
    // cleanup runs after the block.
    std::exception_ptr failure;
    try {
        // Where the groups go is checked before any page is rendered: a folder that leads out
        // of the documents folder fails here and says so.
        co_await filed_.checkFileExists(formData);
        const PdfMetadata record = co_await filed_.readPdfMetadata(path);
        images = co_await reader_.extractPageImages(path, record.hasCover);
        const qsizetype n = images.size();
        // The whole request is checked before anything is staged, and images[index] below relies
        // on it. With 5 pages the valid indices are 0 to 4; an index of 5, an empty group or an
        // empty list of groups refuses the split.
        bool inRange = !groups.isEmpty();
        for (const QList<int> &group : groups) {
            inRange = inRange && !group.isEmpty();
            for (const int index : group)
                inRange = inRange && index >= 0 && index < n;
        }
        if (!inRange)
            throw PdfSplitException(QStringLiteral("Grupos fora das %1 páginas do PDF").arg(n));

        // Each group is written under temporary names; the names of the earlier groups count as
        // taken, as none of them is filed before the whole set.
        QSet<QString> taken;
        const qsizetype m = groups.size();
        for (qsizetype i = 0; i < m; ++i) {
            _setProgress(QStringLiteral("Gerando arquivo %1 de %2").arg(i + 1).arg(m));
            QList<DocumentPage> pages;
            for (const int index : groups[i]) {
                std::optional<int> quality;
                // The recorded qualities may be absent or fewer than the pages; a page without one
                // gets the default in _pageFrom().
                if (record.qualities && index < record.qualities->size())
                    quality = record.qualities->at(index);
                DocumentPage page = co_await _pageFrom(images[index], quality);
                pages.append(std::move(page));
            }
            // Paths of an earlier run must not pass for this group's.
            generator_.clear();
            const std::optional<QString> first = co_await generator_.stagePdf(formData, true, pages, taken);
            if (!first)
                throw PdfSplitException(QStringLiteral("Falha ao gerar a parte %1").arg(i + 1));
            // The generator holds the result of one group at a time and is cleared before the
            // next, so parts, paths and the count of failed OCR pages are collected here after
            // each group.
            staged += generator_.stagedParts();
            saved += generator_.generatedPdfPaths();
            for (const QString &savedPath : generator_.generatedPdfPaths())
                taken.insert(PathUtils::normalize(savedPath));
            ocrFailedPages_ += generator_.ocrFailedPages();
        }

        QStringList deletions;
        // If one of the new files takes the source's own path, the source is not listed for
        // deletion, as that would remove the new file. Both sides are normalized so that two
        // spellings of one path compare equal.
        if (deleteSource && !taken.contains(PathUtils::normalize(path)))
            deletions.append(path);
        const QList<PdfLeftBehind> leftBehind = co_await generator_.commitStaged(staged, deletions);
        // Committed: nothing of it is to drop any more.
        staged.clear();
        // The split still counts as a success here: the new paths are returned, and uiError_ only
        // tells that the original is still there.
        if (!leftBehind.isEmpty()) {
            uiError_ =
                UiError{QStringLiteral("Os arquivos foram salvos, mas não foi possível excluir o original."), false};
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A failed commit has undone itself; temporaries of groups not committed go here.
        co_await generator_.dropStaged(staged);
        uiError_ = UiError::from(failure, QStringLiteral("dividir o PDF"));
        // The extracted page images are working files of this run and are removed on both the
        // failing and the successful path.
        co_await StorageFiles::removeQuietlyInBackground(images);
        co_return std::nullopt;
    }
    co_await StorageFiles::removeQuietlyInBackground(images);
    co_return saved;
}

QCoro::Task<DocumentPage> PdfToolsProvider::_pageFrom(QString imagePath, std::optional<int> quality)
{
    const QString id = uniqueStamp(pageCounter);
    // The file's bytes are used as they are when a JPEG size can be read from them, which avoids
    // encoding the page a second time. Otherwise the pipeline renders the image uncropped and with
    // the original filter, and bytes, width and height are all taken from that result so that they
    // agree.
    QByteArray bytes = readPageImageFile(imagePath);
    int width = 0;
    int height = 0;
    if (const std::optional<std::pair<int, int>> size = PdfService::jpegSize(bytes)) {
        width = size->first;
        height = size->second;
    } else {
        const PageEdits edits(std::nullopt, std::nullopt, CropMode::full, 0, ImageFilter::original, 0, 0, 95);
        const RenderResult rendered = co_await pipeline_.render(imagePath, edits);
        bytes = rendered.jpeg;
        width = rendered.width;
        height = rendered.height;
    }
    DocumentPageOptions options;
    options.compressionQuality = quality.value_or(PageEdits::kDefaultQuality);
    options.imageBytes = bytes;
    // The current and the original size are the same number, as the page starts out without any
    // reduction. PageSource::pdf also makes PdfOutputBudget::loweringFor() leave the page's
    // quality alone.
    co_return DocumentPage(id, imagePath, width, height, PageSource::pdf, bytes.size(), bytes.size(), options);
}

QCoro::Task<std::optional<int>> PdfToolsProvider::contentPageCount(QString path)
{
    // This does not take the busy flag, so it can run beside a split, and both write their errors
    // to the same uiError_.
    std::optional<int> count;
    std::exception_ptr failure;
    try {
        const PdfMetadata record = co_await filed_.readPdfMetadata(path);
        count = co_await reader_.contentPageCount(path, record.hasCover);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        uiError_ = UiError::from(failure, QStringLiteral("abrir o PDF"));
        emit changed();
        co_return std::nullopt;
    }
    co_return count;
}

QCoro::Task<bool> PdfToolsProvider::isLegacyPdf(QString path)
{
    // A failure to read the metadata goes to the awaiting caller here and does not touch uiError_,
    // unlike in contentPageCount().
    const PdfMetadata record = co_await filed_.readPdfMetadata(path);
    co_return record.isLegacy;
}

void PdfToolsProvider::clearUiError()
{
    uiError_.reset();
    emit changed();
}

void PdfToolsProvider::dispose()
{
    disconnect(generatorConnection_);
}

void PdfToolsProvider::_setProgress(std::optional<QString> text)
{
    progress_ = std::move(text);
    emit changed();
}

void PdfToolsProvider::_onGenerationChanged()
{
    // progressLabel() looks at the generator only while a split runs, so its changes are of no
    // interest to listeners at other times.
    if (isBusy_)
        emit changed();
}

void PdfToolsProvider::_finish()
{
    // The flag and the text are reset before the signal, so listeners that read the properties in
    // response see the idle state.
    generator_.clearOcrCache();
    isBusy_ = false;
    progress_.reset();
    emit changed();
}

} // namespace paginor
