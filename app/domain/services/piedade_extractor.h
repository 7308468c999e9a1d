#pragma once

#include "domain/entities/c1_side.h"
#include "domain/entities/ocr_page.h"
#include "domain/entities/piedade_document_type.h"
#include "domain/entities/piedade_extraction.h"

#include <QString>

#include <optional>

namespace paginor {

// Reads the prontuário and the número of one Piedade page from its recognised lines, using
// their boxes as well as their text: a value may stand after its label, on the line to its
// right or on the line below. Pure; the patterns are compiled once per process.
class PiedadeExtractor
{
public:
    PiedadeExtractor() = delete;

    // Accepts any text and never fails.
    static PiedadeExtraction extract(const OcrPage &page, PiedadeDocumentType type, std::optional<C1Side> side);
    // Upper case, combining marks removed, accented capitals made plain, dates blanked with as
    // many spaces; the length changes only where upper-casing does ("ß" gives "SS").
    static QString normalize(const QString &text);
};

} // namespace paginor
