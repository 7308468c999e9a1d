#include "presentation/providers/pdf_generation_provider.h"

#include "core/utils/background_worker.h"
#include "core/utils/console_line.h"
#include "core/utils/failure_text.h"
#include "core/utils/failure_type_name.h"
#include "core/utils/path_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/unique_stamp.h"
#include "domain/entities/argument_error.h"
#include "domain/repositories/app_settings_store.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/storage_repository.h"
#include "domain/repositories/text_recognition_exception.h"
#include "domain/repositories/text_recognition_repository.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/page_image_file.h"
#include "paginor_app.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace paginor {

namespace {

const QString kPdfExtension = QStringLiteral(".pdf");
const QString kTempSuffix = QStringLiteral(".tmp");

// The group identifiers of the process.
std::atomic<qint64> groupCounter{0};

// A part number before the extension: "NAME (2).pdf".
const QRegularExpression &partSuffix()
{
    static const QRegularExpression pattern(QStringLiteral(" \\(\\d+\\)\\.pdf$"));
    return pattern;
}

QString normalized(const QString &path)
{
    return PathUtils::normalize(path);
}

void requireParts(const PdfGenerationResult &result)
{
    if (result.parts.isEmpty() || result.parts.size() != result.pageCounts.size())
        throw std::logic_error("the PDF writer gave no parts");
}

// The form refuses a department that normalises to nothing, but a stored form (a draft) never
// passed through it: its document would be filed straight into the year folder.
void requireUsableDepartment(const DocumentFormData &formData)
{
    if (StringUtils::normalizeForFileName(formData.department()).isEmpty())
        throw ArgumentError(QStringLiteral("Departamento inválido."), QStringLiteral("department"));
}

} // namespace

PdfGenerationProvider::PdfGenerationProvider(StorageRepository &storage, AppSettingsStore &settings,
                                             PdfRepository &pdf, TextRecognitionRepository &recognizer,
                                             QObject *parent)
    : QObject(parent)
    , storage_(storage)
    , settings_(settings)
    , pdf_(pdf)
    , recognizer_(recognizer)
{
}

PdfGenerationProvider::~PdfGenerationProvider() = default;

PdfGenerationProvider *PdfGenerationProvider::create(QQmlEngine *, QJSEngine *)
{
    return PaginorApp::offerToQml(&PaginorApp::pdfGenerationProvider);
}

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
                                                                        bool showCover, QList<DocumentPage> pages)
{
    return runGeneration(std::nullopt, overwriteBase, std::move(formData), showCover, std::move(pages));
}

QCoro::Task<std::optional<QString>> PdfGenerationProvider::generatePdfAndReplace(QStringList sourcePaths,
                                                                                  DocumentFormData formData,
                                                                                  bool showCover,
                                                                                  QList<DocumentPage> pages)
{
    return runGeneration(std::move(sourcePaths), false, std::move(formData), showCover, std::move(pages));
}

QCoro::Task<std::optional<QString>> PdfGenerationProvider::runGeneration(std::optional<QStringList> sourcePaths,
                                                                          bool overwriteBase,
                                                                          DocumentFormData formData, bool showCover,
                                                                          QList<DocumentPage> pages)
{
    // Two runs at once would claim the same free name and write the same temporary file.
    if (isGenerating_ || pages.isEmpty())
        co_return std::nullopt;
    if (_refusePiedade(formData))
        co_return std::nullopt;
    _startGeneration();
    std::optional<QString> answer;
    std::exception_ptr failure;
    try {
        requireUsableDepartment(formData);
        if (sourcePaths)
            answer = co_await generateReplacing(*sourcePaths, formData, showCover, pages);
        else
            answer = co_await generateNew(overwriteBase, formData, showCover, pages);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        answer.reset();
        uiError_ = UiError::from(failure, sourcePaths ? QStringLiteral("salvar o PDF") : QStringLiteral("gerar o PDF"));
    }
    _finishGeneration();
    co_return answer;
}

QCoro::Task<QString> PdfGenerationProvider::generateNew(bool overwriteBase, const DocumentFormData &formData,
                                                        bool showCover, const QList<DocumentPage> &pages)
{
    const std::optional<TextLayers> textLayers = co_await _recognize(formData, pages);
    const PdfGenerationResult result = co_await pdf_.generatePdfWithSplit(formData, showCover, pages, textLayers);
    requireParts(result);
    const QList<Target> targets = co_await _targetsFor(formData, int(result.parts.size()), overwriteBase);
    const QStringList saved = co_await _saveParts(formData, pages, result, targets, showCover, textLayers);
    if (overwriteBase)
        co_await _deleteReplacedBase(formData, saved);
    generatedPdfPaths_ = saved;
    co_return saved.first();
}

QCoro::Task<QString> PdfGenerationProvider::generateReplacing(const QStringList &sourcePaths,
                                                              const DocumentFormData &formData, bool showCover,
                                                              const QList<DocumentPage> &pages)
{
    const std::optional<TextLayers> textLayers = co_await _recognize(formData, pages);
    const PdfGenerationResult result = co_await pdf_.generatePdfWithSplit(formData, showCover, pages, textLayers);
    requireParts(result);

    QSet<QString> replaceable;
    for (const QString &source : sourcePaths)
        replaceable.insert(normalized(source));
    QList<Target> targets;
    bool inPlace = false;
    if (result.parts.size() == 1 && replaceable.size() == 1) {
        const QString source = *replaceable.cbegin();
        inPlace = co_await _isSameDocument(source, formData);
        if (inPlace)
            targets = {Target{false, QFileInfo(source).fileName()}};
    }
    if (!inPlace)
        targets = co_await _targetsFor(formData, int(result.parts.size()), false, replaceable);
    const QStringList saved = co_await _saveParts(formData, pages, result, targets, showCover, textLayers);

    // The new files are filed: a source that cannot be deleted must not turn this into a
    // failure, or a retry would file the document twice.
    QSet<QString> savedPaths;
    for (const QString &path : saved)
        savedPaths.insert(normalized(path));
    bool deleteFailed = false;
    for (const QString &source : sourcePaths) {
        if (savedPaths.contains(normalized(source)))
            continue;
        try {
            co_await storage_.deleteFile(source);
        } catch (...) {
            deleteFailed = true;
        }
    }
    generatedPdfPaths_ = saved;
    if (deleteFailed)
        uiError_ = UiError{QStringLiteral("Os arquivos foram salvos, mas não foi possível excluir o original."), false};
    co_return saved.first();
}

QCoro::Task<bool> PdfGenerationProvider::checkFileExists(DocumentFormData formData)
{
    if (formData.locationType() == LocationType::piedade)
        co_return false;
    co_return co_await storage_.fileExists(formData.folderPath(), formData.fileName());
}

QCoro::Task<PdfMetadata> PdfGenerationProvider::readPdfMetadata(QString path)
{
    std::optional<QJsonObject> map;
    try {
        map = co_await storage_.loadPdfMetadata(path);
    } catch (...) {
        map.reset();
    }
    PdfMetadata metadata = PdfMetadata::fromJson(map);
    if (metadata.isLegacy) {
        bool cover = co_await _showsCoverPage();
        if (cover)
            cover = co_await _firstPageIsCover(path);
        metadata = PdfMetadata::fromJson(map, cover);
    }
    co_return metadata;
}

QCoro::Task<bool> PdfGenerationProvider::_firstPageIsCover(QString path)
{
    try {
        const QString text = co_await coverReader_.pageText(path, 1);
        co_return text.contains(QStringLiteral("Competência"));
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<std::optional<QJsonObject>> PdfGenerationProvider::loadPdfMetadata(QString path)
{
    return storage_.loadPdfMetadata(std::move(path));
}

qint64 PdfGenerationProvider::estimateSizeBytes(const QList<DocumentPage> &pages) const
{
    return pdf_.estimateTotalSize(pages);
}

double PdfGenerationProvider::estimateSizeMB(const QList<DocumentPage> &pages) const
{
    return double(estimateSizeBytes(pages)) / 1048576.0;
}

int PdfGenerationProvider::estimatePartsCount(const QList<DocumentPage> &pages) const
{
    return pdf_.estimatePartsCount(pages);
}

QCoro::Task<void> PdfGenerationProvider::deletePdf(QString path)
{
    return storage_.deleteFile(std::move(path));
}

void PdfGenerationProvider::clear()
{
    generatedPdfPaths_.clear();
    uiError_.reset();
    ocrFailedPages_ = 0;
}

void PdfGenerationProvider::clearOcrCache()
{
    ocrCache_.clear();
    ocrIndex_.clear();
}

void PdfGenerationProvider::clearUiError()
{
    uiError_.reset();
    emit changed();
}

QStringList PdfGenerationProvider::ocrCacheKeys() const
{
    QStringList keys;
    for (const auto &entry : ocrCache_)
        keys.append(entry.first);
    return keys;
}

void PdfGenerationProvider::_startGeneration()
{
    isGenerating_ = true;
    uiError_.reset();
    ocrFailedPages_ = 0;
    emit changed();
}

void PdfGenerationProvider::_finishGeneration()
{
    isGenerating_ = false;
    progressMessage_.reset();
    emit changed();
}

bool PdfGenerationProvider::_refusePiedade(const DocumentFormData &formData)
{
    if (formData.locationType() != LocationType::piedade)
        return false;
    uiError_ = UiError{QStringLiteral("Os documentos da Piedade são salvos um a um, na revisão da Piedade."), false};
    emit changed();
    return true;
}

QCoro::Task<bool> PdfGenerationProvider::_searchable()
{
    bool searchable = true; // an unreadable setting keeps recognition on
    try {
        searchable = co_await settings_.get(preference::searchablePdf);
    } catch (...) {
        searchable = true;
    }
    co_return searchable;
}

QCoro::Task<bool> PdfGenerationProvider::_showsCoverPage()
{
    bool shows = true;
    try {
        shows = co_await settings_.get(preference::showCoverPage);
    } catch (...) {
        shows = true;
    }
    co_return shows;
}

void PdfGenerationProvider::_setProgress(std::optional<QString> message)
{
    progressMessage_ = std::move(message);
    emit changed();
}

std::optional<OcrPage> PdfGenerationProvider::cachedRecognition(const QString &key)
{
    const auto found = ocrIndex_.constFind(key);
    if (found == ocrIndex_.cend())
        return std::nullopt;
    ocrCache_.splice(ocrCache_.end(), ocrCache_, *found);
    return found.value()->second;
}

void PdfGenerationProvider::rememberRecognition(const QString &key, const OcrPage &page)
{
    if (const auto found = ocrIndex_.find(key); found != ocrIndex_.end()) {
        ocrCache_.erase(*found);
        ocrIndex_.erase(found);
    }
    ocrCache_.emplace_back(key, page);
    ocrIndex_.insert(key, std::prev(ocrCache_.end()));
    while (ocrCache_.size() > std::size_t(kOcrCacheCapacity)) {
        ocrIndex_.remove(ocrCache_.front().first);
        ocrCache_.pop_front();
    }
}

QCoro::Task<std::optional<TextLayers>> PdfGenerationProvider::_recognize(DocumentFormData formData,
                                                                          QList<DocumentPage> pages)
{
    if (!recognizer_.isAvailable() || formData.isPiedade())
        co_return std::nullopt;
    if (!co_await _searchable())
        co_return std::nullopt;

    TextLayers layers;
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        const DocumentPage &page = pages.at(i);
        _setProgress(QStringLiteral("Reconhecendo texto (%1 de %2)").arg(i + 1).arg(count));
        const QString key = DraftSessionService::renderKey(page);
        if (const std::optional<OcrPage> cached = cachedRecognition(key)) {
            layers.insert(page.id(), *cached);
            continue;
        }
        std::exception_ptr failure;
        bool unavailable = false;
        try {
            QByteArray bytes;
            if (page.imageBytes()) {
                bytes = *page.imageBytes();
            } else {
                const QString path = page.imagePath();
                const auto read = [path] { return readPageImageFile(path); };
                bytes = co_await runInBackground(read);
            }
            const OcrPage recognized = co_await recognizer_.recognize(bytes);
            rememberRecognition(key, recognized);
            layers.insert(page.id(), recognized);
        } catch (const TextRecognitionException &error) {
            unavailable = error.code() == QLatin1String(TextRecognitionException::unavailable);
            failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        if (unavailable) {
            // No recogniser at all: no page gets a layer, and nothing counts as failed.
            ocrFailedPages_ = 0;
            _setProgress(std::nullopt);
            co_return std::nullopt;
        }
        if (failure) {
            ++ocrFailedPages_;
            printConsoleLine(QStringLiteral("OCR falhou numa página: ") + failureTypeName(failure));
        }
    }
    _setProgress(std::nullopt);
    if (layers.isEmpty())
        co_return std::nullopt;
    co_return layers;
}

QCoro::Task<QString> PdfGenerationProvider::folderOf(const DocumentFormData &formData)
{
    const QString relative = formData.folderPath();
    const QString documents = co_await storage_.getDocumentsPath();
    co_return PathUtils::joinLogical(documents, relative);
}

QCoro::Task<QList<PdfGenerationProvider::Target>> PdfGenerationProvider::_targetsFor(DocumentFormData formData,
                                                                                     int count, bool overwriteBase,
                                                                                     QSet<QString> replaceable)
{
    const QString relative = formData.folderPath();
    const QString folder = co_await folderOf(formData);
    const QString fileName = formData.fileName();

    QList<Target> targets;
    if (count == 1) {
        const std::optional<Target> only = co_await _claim(relative, folder, fileName, overwriteBase, replaceable);
        if (only)
            co_return QList<Target>{*only};
    }
    const QString base = fileName.endsWith(kPdfExtension) ? fileName.chopped(kPdfExtension.size()) : fileName;
    for (int k = 1; targets.size() < count; ++k) {
        const QString name = base + QStringLiteral(" (") + QString::number(k) + QStringLiteral(").pdf");
        const std::optional<Target> target = co_await _claim(relative, folder, name, false, replaceable);
        if (target)
            targets.append(*target);
    }
    co_return targets;
}

QCoro::Task<std::optional<PdfGenerationProvider::Target>>
PdfGenerationProvider::_claim(QString relativeFolder, QString folder, QString name, bool force,
                              QSet<QString> replaceable)
{
    // A free name is new; a taken one only when forced or when it is one of the replaceable.
    const bool exists = co_await storage_.fileExists(relativeFolder, name);
    if (!exists)
        co_return Target{true, name};
    if (force || replaceable.contains(normalized(PathUtils::joinLogical(folder, name))))
        co_return Target{false, name};
    co_return std::nullopt;
}

QCoro::Task<QStringList> PdfGenerationProvider::_saveParts(DocumentFormData formData, QList<DocumentPage> pages,
                                                           PdfGenerationResult result, QList<Target> targets,
                                                           bool showCover, std::optional<TextLayers> textLayers)
{
    const QString relative = formData.folderPath();
    const QString folder = co_await folderOf(formData);
    const int partCount = int(result.parts.size());
    const std::optional<QString> groupId = partCount >= 2 ? std::optional<QString>(uniqueStamp(groupCounter)) : std::nullopt;

    QStringList temporaries;
    for (const Target &target : targets)
        temporaries.append(PathUtils::joinLogical(folder, target.name + kTempSuffix));

    std::exception_ptr failure;
    try {
        qsizetype nextPage = 0;
        for (int i = 0; i < partCount; ++i) {
            const QString temporary = co_await storage_.savePdf(relative, targets.at(i).name + kTempSuffix,
                                                                 result.parts.at(i));
            temporaries[i] = temporary;
            const QList<DocumentPage> partPages = pages.mid(nextPage, result.pageCounts.at(i));
            nextPage += result.pageCounts.at(i);

            PdfMetadata metadata;
            metadata.hasCover = showCover;
            QList<int> qualities;
            QStringList texts;
            for (const DocumentPage &page : partPages) {
                qualities.append(page.edits().quality());
                if (textLayers) {
                    const auto layer = textLayers->constFind(page.id());
                    texts.append(layer == textLayers->cend() ? QString() : layer->plainText());
                }
            }
            metadata.qualities = qualities;
            metadata.groupId = groupId;
            metadata.part = i + 1;
            metadata.parts = partCount;
            if (textLayers)
                metadata.pagesText = texts;
            metadata.isLegacy = false;
            co_await storage_.savePdfMetadata(temporary, metadata.toJson());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await _deleteQuietly(temporaries);
        std::rethrow_exception(failure);
    }

    QStringList saved;
    int committing = 0;
    try {
        for (; committing < partCount; ++committing) {
            const QString &temporary = temporaries.at(committing);
            const QString finalPath = temporary.chopped(kTempSuffix.size());
            // A name that was free when chosen must not swallow a file filed there since.
            const PdfCommitMode mode = targets.at(committing).isNew ? PdfCommitMode::noReplace
                                                                    : PdfCommitMode::replace;
            co_await storage_.commitPdf(temporary, finalPath, mode);
            saved.append(finalPath);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QStringList leftovers = temporaries.mid(committing);
        for (int i = 0; i < committing; ++i) {
            if (targets.at(i).isNew)
                leftovers.append(saved.at(i));
        }
        co_await _deleteQuietly(leftovers);
        std::rethrow_exception(failure);
    }
    co_return saved;
}

QCoro::Task<void> PdfGenerationProvider::_deleteQuietly(QStringList paths)
{
    for (const QString &path : paths) {
        try {
            co_await storage_.deleteFile(path);
        } catch (...) {
            // Best effort: the start-up sweep removes what stays behind.
        }
    }
}

QCoro::Task<void> PdfGenerationProvider::_deleteReplacedBase(DocumentFormData formData, QStringList saved)
{
    const QString relative = formData.folderPath() + QLatin1Char('/') + formData.fileName();
    const QString folder = co_await folderOf(formData);
    const QString base = normalized(PathUtils::joinLogical(folder, formData.fileName()));
    for (const QString &path : saved) {
        if (normalized(path) == base)
            co_return;
    }
    std::exception_ptr failure;
    try {
        co_await storage_.deleteFile(base);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        printConsoleLine(QStringLiteral("Não foi possível apagar o arquivo substituído ") + relative
                         + QStringLiteral(": ") + failureText(failure));
}

QCoro::Task<bool> PdfGenerationProvider::_isSameDocument(QString sourcePath, DocumentFormData formData)
{
    const QString folder = co_await folderOf(formData);
    const QString name = QFileInfo(sourcePath).fileName();
    if (normalized(sourcePath) != normalized(PathUtils::joinLogical(folder, name)))
        co_return false;
    QString unnumbered = name;
    unnumbered.replace(partSuffix(), kPdfExtension);
    co_return unnumbered == formData.fileName();
}

} // namespace paginor
