#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/ui_error.h"
#include "domain/repositories/storage_repository.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace paginor {

class DocumentFilingService;
struct FilingOutcome;
struct RecognitionProgress;

// What the screens see of filing a document: whether a generation runs, its recognition
// progress, the pages whose text was not recognised, the saved paths and the one pending
// failure message. The filing itself is the filing service's. One generation runs at a time;
// `changed` is the one notification of every change.
class PdfGenerationProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application: App.pdfGenerationProvider")
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY changed)
    Q_PROPERTY(QVariant uiError READ uiErrorValue NOTIFY changed)
    Q_PROPERTY(QStringList generatedPdfPaths READ generatedPdfPaths NOTIFY changed)
    Q_PROPERTY(QVariant progressMessage READ progressMessageValue NOTIFY changed)
    Q_PROPERTY(int ocrFailedPages READ ocrFailedPages NOTIFY changed)

public:
    explicit PdfGenerationProvider(std::unique_ptr<DocumentFilingService> filing, QObject *parent = nullptr);
    ~PdfGenerationProvider() override;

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
    // `draft`: `filed` when the pages are the open document's, whose draft goes with the files.
    QCoro::Task<std::optional<QString>> generatePdf(bool overwriteBase, DocumentFormData formData, bool showCover,
                                                    QList<DocumentPage> pages,
                                                    PdfSetDraft draft = PdfSetDraft::untouched);
    // As generatePdf, for a document loaded from filed PDFs: the output replaces them.
    QCoro::Task<std::optional<QString>> generatePdfAndReplace(QStringList sourcePaths, DocumentFormData formData,
                                                              bool showCover, QList<DocumentPage> pages,
                                                              PdfSetDraft draft = PdfSetDraft::untouched);
    // As generatePdf for a new name, without the commit (DocumentFilingService::stageDocument):
    // `generatedPdfPaths` are the names the parts are to take, `stagedParts` the parts. The
    // paths in `taken` count as taken names.
    QCoro::Task<std::optional<QString>> stagePdf(DocumentFormData formData, bool showCover, QList<DocumentPage> pages,
                                                 QSet<QString> taken);
    const QList<PdfSetPart> &stagedParts() const { return stagedParts_; }
    // Commits staged parts as one set with `deletions`; drops staged parts. Not generations:
    // they change nothing that the screens see.
    QCoro::Task<QList<PdfLeftBehind>> commitStaged(QList<PdfSetPart> parts, QStringList deletions);
    QCoro::Task<void> dropStaged(QList<PdfSetPart> parts);

    // What the form's pages would file as, without text layers.
    qint64 estimateSizeBytes(const QList<DocumentPage> &pages) const;
    double estimateSizeMB(const QList<DocumentPage> &pages) const;
    int estimatePartsCount(const QList<DocumentPage> &pages) const;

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
    using ProgressListener = std::function<void(const RecognitionProgress &)>;
    using Filing = std::function<QCoro::Task<FilingOutcome>(ProgressListener)>;

    // One generation through `filing`; `failureAction` names it in the failure message.
    QCoro::Task<std::optional<QString>> runGeneration(DocumentFormData formData, bool hasPages, QString failureAction,
                                                      Filing filing);

    void startGeneration();
    void finishGeneration();
    bool refusePiedade(const DocumentFormData &formData);
    void setProgress(std::optional<QString> message);
    void showRecognition(const RecognitionProgress &progress);

    std::unique_ptr<DocumentFilingService> filing_;

    bool isGenerating_ = false;
    std::optional<UiError> uiError_;
    QStringList generatedPdfPaths_;
    QList<PdfSetPart> stagedParts_;
    std::optional<QString> progressMessage_;
    int ocrFailedPages_ = 0;
};

} // namespace paginor
