#pragma once

#include <QString>

namespace paginor {

// Turns free text into the forms used in file and folder names, and handles the house
// number of a house of prayer. Pure functions.
class StringUtils
{
public:
    StringUtils() = delete;

    // Upper case without accents, every other run of characters outside A-Z and 0-9 turned
    // into one "_", none at the ends: "Atividade Voluntária" gives ATIVIDADE_VOLUNTARIA.
    static QString normalizeForFileName(const QString &text);
    // normalizeForFileName with every "_" replaced by a space.
    static QString normalizeForFileNameWithSpaces(const QString &text);
    // Natural form: characters that file systems refuse become spaces, runs of white space
    // become one space, the ends are trimmed; case and accents stay.
    static QString sanitizeForFileName(const QString &text);
    // Removes every combining mark U+0300..U+036F (meant for decomposed text).
    static QString stripCombiningMarks(const QString &text);
    // The whole text is two digits, a hyphen and four digits (22-0001).
    static bool isValidHouseNumber(const QString &text);
    // Typing mask of the house-number field: digits only, a hyphen after the first two
    // once there are three or more.
    static QString formatHouseNumber(const QString &text);
    // The bytes of the text in UTF-8.
    static qsizetype utf8Size(const QString &text);
    // The longest beginning of the text that takes at most `maxBytes` bytes in UTF-8, cut only
    // between two user-perceived characters (never inside a surrogate pair or before a
    // combining mark), without white space left at its end.
    static QString cutToUtf8Bytes(const QString &text, qsizetype maxBytes);
};

} // namespace paginor
