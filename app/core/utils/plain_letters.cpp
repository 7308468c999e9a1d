/*
 * Maps a small accented letter to its base letter through one switch shared by both foldings, with
 * 0 meaning that the folding has no row for it.
 */
#include "core/utils/plain_letters.h"

namespace paginor {

char16_t plainSmallLetter(char16_t small, LetterFolding folding)
{
    switch (small) {
    case u'á':
    case u'à':
    case u'ã':
    case u'â':
    case u'ä':
        return u'a';
    case u'é':
    case u'è':
    case u'ê':
    case u'ë':
        return u'e';
    case u'í':
    case u'ì':
    case u'î':
    case u'ï':
        return u'i';
    case u'ó':
    case u'ò':
    case u'õ':
    case u'ô':
    case u'ö':
        return u'o';
    case u'ú':
    case u'ù':
    case u'û':
    case u'ü':
        return u'u';
    case u'ç':
        return u'c';
    case u'ñ':
        return u'n';
    // The search's row alone.
    case u'ý':
    case u'ÿ':
        return folding == LetterFolding::search ? u'y' : 0;
    default:
        // Unaccented letters land here too: "a" gives 0, not "a", so a caller keeps such
        // characters itself.
        return 0;
    }
}

} // namespace paginor
