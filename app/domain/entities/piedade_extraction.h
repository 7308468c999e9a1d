#pragma once

#include <QString>

#include <optional>

namespace paginor {

// The two numbers read from one Piedade page, with what the reading is unsure of.
struct PiedadeExtraction
{
    // Six digits, left-filled with zeros.
    std::optional<QString> prontuario;
    // The digits as read (four to ten, six to ten on a "Declaração de Trânsito"), not filled.
    std::optional<QString> numero;
    // The reading needs a human look.
    bool uncertain = false;
    // The type carries a número and none was found.
    bool numeroMissing = false;

    friend bool operator==(const PiedadeExtraction &, const PiedadeExtraction &) = default;
};

} // namespace paginor
