#pragma once

namespace paginor {

// The two foldings of accented letters to plain ones: file names (StringUtils::normalizeForFileName)
// and the search of recognised text (TextSnippet::_fold). Both read the one table of
// plainSmallLetter; they differ in one row only: the search also takes ý and ÿ to y, while file
// names have no y row, so that "ý" stays a letter outside A-Z there and becomes "_".
enum class LetterFolding {
    fileNames,
    search,
};

// The plain small letter of a small accented letter of the folding's table ("á" gives "a"), or 0
// for any other character (capitals included: lower-case them first).
char16_t plainSmallLetter(char16_t small, LetterFolding folding);

} // namespace paginor
