#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/ui_error.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

class AppSettingsStore;
class PdfRepository;
class StorageRepository;
class TextRecognitionRepository;

// Stand-in until the document generator lands: state and notifications only.
class PdfGenerationProvider : public QObject
{
    Q_OBJECT

public:
    PdfGenerationProvider(StorageRepository &storage, AppSettingsStore &settings, PdfRepository &pdf,
                          TextRecognitionRepository &recognizer, QObject *parent = nullptr);

    bool isGenerating() const { return isGenerating_; }
    const std::optional<UiError> &uiError() const { return uiError_; }
    const QStringList &generatedPdfPaths() const { return generatedPdfPaths_; }
    const std::optional<QString> &progressMessage() const { return progressMessage_; }
    int ocrFailedPages() const { return ocrFailedPages_; }

    QCoro::Task<std::optional<QString>> generatePdf(bool overwriteBase, DocumentFormData formData, bool showCover,
                                                    QList<DocumentPage> pages);

    double estimateSizeMB(const QList<DocumentPage> &pages) const;
    int estimatePartsCount(const QList<DocumentPage> &pages) const;

    void clear();
    void clearOcrCache();
    void clearUiError();

signals:
    void changed();

private:
    bool isGenerating_ = false;
    std::optional<UiError> uiError_;
    QStringList generatedPdfPaths_;
    std::optional<QString> progressMessage_;
    int ocrFailedPages_ = 0;
};

} // namespace paginor
