#pragma once

#include "domain/entities/c1_side.h"
#include "domain/entities/piedade_document_type.h"
#include "domain/entities/piedade_issue.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace paginor {

// Normalisation, validation and file names of the Piedade batch. Pure functions.
class PiedadeNaming
{
public:
    PiedadeNaming() = delete;

    // What names one output file.
    struct NameParts
    {
        PiedadeDocumentType type;
        std::optional<QString> prontuario{};
        std::optional<QString> numero{};
        std::optional<QString> customLabel{};
        std::optional<C1Side> side{};
        // Both sides of a Ficha C1 saved as one file.
        bool c1Merged = false;
        QString extension{};
        int month = 0;
        int year = 0;
    };

    // Six digits, left-padded with zeros; absent when not 1 to 6 digits or when zero.
    static std::optional<QString> normalizeProntuario(const std::optional<QString> &text);
    // Six digits, left-padded with zeros; absent when the type has no número, when there are
    // more than six digits, or fewer than six where the type needs exactly six.
    static std::optional<QString> normalizeNumero(PiedadeDocumentType type, const std::optional<QString> &text);
    // Lower-case file-name form of at most 30 characters ("declaracao_de_renda"), or absent.
    static std::optional<QString> normalizeCustomLabel(const std::optional<QString> &text);
    // The first issue that keeps these values from naming a file, or none.
    static std::optional<PiedadeIssue> validate(PiedadeDocumentType type, const std::optional<QString> &prontuario,
                                                const std::optional<QString> &numero,
                                                const std::optional<QString> &customLabel);
    // "001234_567890_env_frente_MARCO_2024.pdf". Throws ArgumentError with the issue's
    // message when validate finds one, or for an unmerged Ficha C1 without side;
    // RangeError for a month outside 1..12.
    static QString fileName(const NameParts &parts);
    // "a.b (2).pdf" for ("a.b.pdf", 2); "nome (2)" for a name without a dot.
    // n outside 1..2147483648 throws RangeError named "n".
    static QString withSequence(const QString &name, std::int64_t n);
    // The month's name in file-name form (MARCO for 3); RangeError named "month" outside 1..12.
    static QString monthLabel(int month);
    // "PIEDADE".
    static const QString &folderName();
    // "PIEDADE/2024/MARCO".
    static QString folderPath(int month, int year);
    // The name has the shape of a Piedade output: six digits, "_", a label, "_", an upper-case
    // month name, "_", four digits, an optional " (n)", then ".pdf" or ".jpg".
    static bool isFileName(const QString &name);
};

} // namespace paginor
