#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/ocr_page.h"
#include "domain/entities/pdf_generation_result.h"
#include "domain/entities/pdf_metadata.h"
#include "domain/entities/ui_error.h"
#include "domain/repositories/pdf_repository.h"
#include "infrastructure/services/pdf/pdf_reader_service.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <list>
#include <optional>
#include <utility>

class QQmlEngine;
class QJSEngine;

namespace paginor {

class AppSettingsStore;
class StorageRepository;
class TextRecognitionRepository;

// Turns the pages of a document into filed PDF files: recognises their text (with a cache
// keyed by render key), has the PDF writer split the document into parts when it is too
// large, picks a free or replaceable name for every part, writes each part and its side file
// under a temporary name, then commits them all. One generation runs at a time; `changed`
// is the one notification of every change.
class PdfGenerationProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY changed)
    Q_PROPERTY(QVariant uiError READ uiErrorValue NOTIFY changed)
    Q_PROPERTY(QStringList generatedPdfPaths READ generatedPdfPaths NOTIFY changed)
    Q_PROPERTY(QVariant progressMessage READ progressMessageValue NOTIFY changed)
    Q_PROPERTY(int ocrFailedPages READ ocrFailedPages NOTIFY changed)

public:
    static constexpr int kOcrCacheCapacity = 200;

    // A part's file name and whether it was free when chosen.
    struct Target
    {
        bool isNew = true;
        QString name;

        friend bool operator==(const Target &, const Target &) = default;
    };

    PdfGenerationProvider(StorageRepository &storage, AppSettingsStore &settings, PdfRepository &pdf,
                          TextRecognitionRepository &recognizer, QObject *parent = nullptr);
    ~PdfGenerationProvider() override;

    // The document's generator, from the composition root (none without one).
    static PdfGenerationProvider *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool isGenerating() const { return isGenerating_; }
    const std::optional<UiError> &uiError() const { return uiError_; }
    const QStringList &generatedPdfPaths() const { return generatedPdfPaths_; }
    const std::optional<QString> &progressMessage() const { return progressMessage_; }
    int ocrFailedPages() const { return ocrFailedPages_; }
    // {"message", "retryable"} or null, for the screens.
    QVariant uiErrorValue() const;
    QVariant progressMessageValue() const;

    // The path of the first saved part, or none when nothing was saved (the reason is in
    // `uiError`). `overwriteBase` replaces an existing file of the form's name instead of
    // taking a further numbered name. Answers none at once while another generation runs.
    QCoro::Task<std::optional<QString>> generatePdf(bool overwriteBase, DocumentFormData formData, bool showCover,
                                                    QList<DocumentPage> pages);
    // As generatePdf, for a document loaded from filed PDFs: the output replaces them.
    QCoro::Task<std::optional<QString>> generatePdfAndReplace(QStringList sourcePaths, DocumentFormData formData,
                                                              bool showCover, QList<DocumentPage> pages);
    // Whether the form's file already exists in its folder; false for Piedade forms.
    QCoro::Task<bool> checkFileExists(DocumentFormData formData);

    // The side-file record of a filed PDF. A PDF without a current side file (legacy) has a
    // cover only when the cover setting is on and its first page carries the cover's
    // "Competência" label, so that a PDF made without a cover never loses its first page.
    QCoro::Task<PdfMetadata> readPdfMetadata(QString path);
    QCoro::Task<std::optional<QJsonObject>> loadPdfMetadata(QString path);

    // Estimates without text layers.
    qint64 estimateSizeBytes(const QList<DocumentPage> &pages) const;
    double estimateSizeMB(const QList<DocumentPage> &pages) const;
    int estimatePartsCount(const QList<DocumentPage> &pages) const;

    // The PDF and its side file.
    QCoro::Task<void> deletePdf(QString path);

    // Forgets the generated paths, the pending error and the failure count, without notifying.
    void clear();
    // Empties the recognition cache, without notifying.
    void clearOcrCache();
    // Forgets the pending error and notifies.
    Q_INVOKABLE void clearUiError();

    // Render keys in the cache, least recently used first.
    QStringList ocrCacheKeys() const;

signals:
    void changed();

private:
    QCoro::Task<std::optional<QString>> runGeneration(std::optional<QStringList> sourcePaths,
                                                      bool overwriteBase, DocumentFormData formData,
                                                      bool showCover, QList<DocumentPage> pages);
    QCoro::Task<QString> generateNew(bool overwriteBase, const DocumentFormData &formData, bool showCover,
                                     const QList<DocumentPage> &pages);
    QCoro::Task<QString> generateReplacing(const QStringList &sourcePaths, const DocumentFormData &formData,
                                           bool showCover, const QList<DocumentPage> &pages);

    void _startGeneration();
    void _finishGeneration();
    bool _refusePiedade(const DocumentFormData &formData);
    QCoro::Task<std::optional<TextLayers>> _recognize(DocumentFormData formData, QList<DocumentPage> pages);
    QCoro::Task<bool> _searchable();
    void _setProgress(std::optional<QString> message);
    QCoro::Task<QList<Target>> _targetsFor(DocumentFormData formData, int count, bool overwriteBase = false,
                                           QSet<QString> replaceable = {});
    // `_targetsFor`'s step: the target a name gives, or none when it is taken.
    QCoro::Task<std::optional<Target>> _claim(QString relativeFolder, QString folder, QString name, bool force,
                                              QSet<QString> replaceable);
    QCoro::Task<QStringList> _saveParts(DocumentFormData formData, QList<DocumentPage> pages,
                                        PdfGenerationResult result, QList<Target> targets, bool showCover,
                                        std::optional<TextLayers> textLayers);
    QCoro::Task<void> _deleteQuietly(QStringList paths);
    QCoro::Task<void> _deleteReplacedBase(DocumentFormData formData, QStringList saved);
    QCoro::Task<bool> _isSameDocument(QString sourcePath, DocumentFormData formData);
    QCoro::Task<bool> _showsCoverPage();
    // Whether the first page of a filed PDF is one of our covers (by its label); false when
    // the page's text cannot be read.
    QCoro::Task<bool> _firstPageIsCover(QString path);
    // The form's folder under the documents folder.
    QCoro::Task<QString> folderOf(const DocumentFormData &formData);

    // The cached recognition of a render key, moved to the most recently used end.
    std::optional<OcrPage> cachedRecognition(const QString &key);
    void rememberRecognition(const QString &key, const OcrPage &page);

    StorageRepository &storage_;
    AppSettingsStore &settings_;
    PdfRepository &pdf_;
    TextRecognitionRepository &recognizer_;
    // Reads the first page's text of legacy PDFs.
    PdfReaderService coverReader_;

    bool isGenerating_ = false;
    std::optional<UiError> uiError_;
    QStringList generatedPdfPaths_;
    std::optional<QString> progressMessage_;
    int ocrFailedPages_ = 0;

    // Least recently used first.
    std::list<std::pair<QString, OcrPage>> ocrCache_;
    QHash<QString, std::list<std::pair<QString, OcrPage>>::iterator> ocrIndex_;
};

} // namespace paginor
