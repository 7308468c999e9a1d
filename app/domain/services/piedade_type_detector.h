#pragma once

#include "domain/entities/ocr_page.h"
#include "domain/entities/piedade_type_guess.h"

#include <optional>

namespace paginor {

// Recognises the printed Piedade forms by their fixed phrases. Answers only when exactly one
// rule fires, so that a page with phrases of two forms stays for the user to type.
class PiedadeTypeDetector
{
public:
    PiedadeTypeDetector() = delete;

    // Accepts any text and never fails.
    static std::optional<PiedadeTypeGuess> detect(const OcrPage &page);
};

} // namespace paginor
