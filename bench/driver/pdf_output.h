#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/pdf_generation_result.h"

#include "core/utils/ordered_json.h"
#include "domain/repositories/text_recognition_repository.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace paginor::bench {

// The form every measured document is filed under: Casa de Oração BR 22-0001, Tesouraria,
// the current month and year.
DocumentFormData benchForm();

// The names the parts are saved under: the form's file name for one part, the base with
// " (1)", " (2)", … for several.
QStringList partFileNames(const DocumentFormData &form, int parts);

// Writes every part into `folder`; answers the paths written. Throws std::runtime_error
// when a file cannot be written whole.
QStringList writeParts(const QString &folder, const DocumentFormData &form, const PdfGenerationResult &result);

// The summary line of a written document: pages, parts, the milliseconds since `start`,
// the bytes of all parts and their file names.
OrderedJson pdfSummary(std::chrono::steady_clock::time_point start, int pages, bool cover, bool ocr,
                       const PdfGenerationResult &result, const QStringList &paths);

// The Linux recogniser (tesseract beside the program or in /usr/bin); check isAvailable.
std::unique_ptr<TextRecognitionRepository> makeTextRecognition();

} // namespace paginor::bench
