/*
 * Checks the table that turns one accented small letter into its plain letter, for file names and
 * for search. The two foldings agree except for the accented y, which only search folds.
 */
#include "core/utils/plain_letters.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(PlainLetters, BothFoldingsShareTheTableExceptY)
{
    struct Row
    {
        const char16_t *letters;
        char16_t plain;
    };
    const Row rows[] = {
        {u"áàãâä", u'a'}, {u"éèêë", u'e'}, {u"íìîï", u'i'}, {u"óòõôö", u'o'},
        {u"úùûü", u'u'},  {u"ç", u'c'},    {u"ñ", u'n'},
    };
    for (const Row &row : rows) {
        for (const char16_t *c = row.letters; *c; ++c) {
            EXPECT_EQ(plainSmallLetter(*c, LetterFolding::fileNames), row.plain) << int(*c);
            EXPECT_EQ(plainSmallLetter(*c, LetterFolding::search), row.plain) << int(*c);
        }
    }
    // For file names these have no plain letter, which is reported as 0.
    for (const char16_t c : {u'ý', u'ÿ'}) {
        EXPECT_EQ(plainSmallLetter(c, LetterFolding::search), u'y') << int(c);
        EXPECT_EQ(plainSmallLetter(c, LetterFolding::fileNames), 0) << int(c);
    }
    // A letter that is already plain gives 0 too, and so does a capital: the table holds small
    // letters only.
    for (const char16_t c : {u'a', u'Á', u'å', u'ß', u'ø'}) {
        EXPECT_EQ(plainSmallLetter(c, LetterFolding::search), 0) << int(c);
        EXPECT_EQ(plainSmallLetter(c, LetterFolding::fileNames), 0) << int(c);
    }
}

} // namespace
} // namespace paginor
