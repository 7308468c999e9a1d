#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/pdf_generation_result.h"
#include "domain/repositories/pdf_repository.h"

#include "core/utils/ordered_json.h"
#include "domain/repositories/text_recognition_repository.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace paginor::bench {

class UiStallProbe;

// The form every measured document is filed under: Casa de Oração BR 22-0001, Tesouraria,
// the current month and year.
DocumentFormData benchForm();

// The names the parts are saved under: the form's file name for one part, the base with
// " (1)", " (2)", … for several.
QStringList partFileNames(const DocumentFormData &form, int parts);

// The last stages of both PDF commands: the document of `pages` under benchForm() with its
// split, each part saved into `folder`; prints the "pdf" and "write" stage lines and the
// summary line (milliseconds since `start`, bytes of all parts, file names). Throws
// std::runtime_error when a file cannot be written whole.
// With a probe, its stages "pdf" and "write" begin with theirs.
void generateAndSave(const QList<DocumentPage> &pages, bool cover, const std::optional<TextLayers> &layers,
                     const QString &folder, std::chrono::steady_clock::time_point start, UiStallProbe *probe = nullptr);

// The Linux recogniser (tesseract beside the program or in /usr/bin); check isAvailable.
std::unique_ptr<TextRecognitionRepository> makeTextRecognition();

} // namespace paginor::bench
