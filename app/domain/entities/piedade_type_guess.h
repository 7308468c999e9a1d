#pragma once

#include "domain/entities/c1_side.h"
#include "domain/entities/piedade_document_type.h"

#include <optional>

namespace paginor {

// The document type (and, for a "Ficha C1", the side) recognised on one page.
struct PiedadeTypeGuess
{
    PiedadeDocumentType type;
    std::optional<C1Side> side{};

    friend bool operator==(const PiedadeTypeGuess &a, const PiedadeTypeGuess &b)
    {
        return a.type == b.type && a.side == b.side;
    }
};

} // namespace paginor
