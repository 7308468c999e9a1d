#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/pdf_metadata.h"
#include "infrastructure/services/pdf/pdf_reader_service.h"

#include <QCoroTask>
#include <QString>

namespace paginor {

class AppSettingsStore;
class StorageRepository;

// What the screens ask of filed PDFs before they open, split or re-file one: whether a form's
// name is taken and a PDF's side-file record. Cheap to copy: it holds the store and the
// settings by reference.
class FiledPdfReader
{
public:
    FiledPdfReader(StorageRepository &storage, AppSettingsStore &settings);

    // Whether the form's file already exists in its folder; false for Piedade forms. A folder
    // outside the documents folder fails in the store (FileSystemException::outsideDocuments).
    QCoro::Task<bool> checkFileExists(DocumentFormData formData);
    // The side-file record of a filed PDF. A PDF without a current side file (legacy) has a
    // cover only when the cover setting is on and its first page carries the cover's
    // "Competência" label, so that a PDF made without a cover never loses its first page.
    QCoro::Task<PdfMetadata> readPdfMetadata(QString path);

private:
    QCoro::Task<bool> showsCoverPage();
    // Whether the first page of a filed PDF is one of our covers (by its label); false when
    // the page's text cannot be read.
    QCoro::Task<bool> firstPageIsCover(QString path);

    StorageRepository &storage_;
    AppSettingsStore &settings_;
    // Reads the first page's text of legacy PDFs.
    PdfReaderService coverReader_;
};

} // namespace paginor
