#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/ui_error.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"
#include "infrastructure/services/pdf/pdf_reader_service.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

class ImagePipelineRepository;
class PdfGenerationProvider;

// Cuts a filed PDF into several new ones, each made of a chosen group of its content pages:
// the source's pages are rendered again and every group is written through a generator of
// this tool's own, so each new file is saved as a freshly generated document would be (named
// from the form, with a cover page and a side file). One split runs at a time.
class PdfToolsProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application: App.pdfToolsProvider")
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(QVariant progressLabel READ progressLabelValue NOTIFY changed)
    Q_PROPERTY(QVariant uiError READ uiErrorValue NOTIFY changed)
    Q_PROPERTY(int ocrFailedPages READ ocrFailedPages NOTIFY changed)

public:
    // The generator and the pipeline must outlive the tool. `filed` reads the source's side
    // file and checks the groups' folder, `reader` its pages.
    PdfToolsProvider(PdfGenerationProvider &generator, FiledPdfReader filed, PdfReaderService reader,
                     ImagePipelineRepository &pipeline, QObject *parent = nullptr);
    ~PdfToolsProvider() override;

    bool isBusy() const { return isBusy_; }
    const std::optional<UiError> &uiError() const { return uiError_; }
    int ocrFailedPages() const { return ocrFailedPages_; }
    // While a split runs, the generator's progress message when it has one; otherwise the
    // tool's own progress text.
    std::optional<QString> progressLabel() const;
    QVariant progressLabelValue() const;
    QVariant uiErrorValue() const;

    // The absolute paths of the new files in group order, or an empty list when nothing was
    // saved (the reason is in `uiError`). A group holds indices of the source's content pages,
    // counted from 0 without its cover. Answers an empty list at once while a split runs.
    QCoro::Task<QStringList> split(QString path, DocumentFormData formData, QList<QList<int>> groups,
                                   bool deleteSource);
    // The source's pages without its cover; none on failure (in `uiError`).
    QCoro::Task<std::optional<int>> contentPageCount(QString path);
    // Whether the source has no side file of the current format.
    QCoro::Task<bool> isLegacyPdf(QString path);

    Q_INVOKABLE void clearUiError();
    // Stops following the generator.
    void dispose();

    // The page a rendered image makes; `quality` defaults to 90.
    QCoro::Task<DocumentPage> _pageFrom(QString imagePath, std::optional<int> quality);

signals:
    void changed();

private:
    // The groups written as new documents, then committed as one set together with the
    // source's deletion when `deleteSource` (a kill on the way leaves all of it or none after
    // the next start); the saved paths, or none on failure (the reason in `uiError`).
    QCoro::Task<std::optional<QStringList>> _generateParts(QString path, DocumentFormData formData,
                                                           QList<QList<int>> groups, bool deleteSource);
    void _setProgress(std::optional<QString> text);
    void _onGenerationChanged();
    void _finish();

    PdfGenerationProvider &generator_;
    FiledPdfReader filed_;
    PdfReaderService reader_;
    ImagePipelineRepository &pipeline_;
    QMetaObject::Connection generatorConnection_;

    bool isBusy_ = false;
    std::optional<QString> progress_;
    std::optional<UiError> uiError_;
    int ocrFailedPages_ = 0;
};

} // namespace paginor
