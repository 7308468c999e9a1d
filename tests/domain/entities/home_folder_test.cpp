/*
 * Checks that a path of segment, year and month is either parsed into its parts or refused as a
 * whole, and that folders compare and hash by value.
 */
#include "domain/entities/home_folder.h"

#include <QSet>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(HomeFolder, ParsesOnlyThreeNonEmptyPartsWithAYear)
{
    const auto folder = HomeFolder::tryParse("PIEDADE/2024/MARCO");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->root, QString("Revi ve Rovadez"));
    EXPECT_EQ(folder->segment, QString("PIEDADE"));
    EXPECT_EQ(folder->year, 2024);
    EXPECT_EQ(folder->monthSegment, QString("MARCO"));
    EXPECT_EQ(folder->toString(), QString("HomeFolder(Revi ve Rovadez, PIEDADE/2024/MARCO)"));

    // Each text breaks a condition: the number of parts, a part that is empty, or a year that is
    // not digits alone. Failure is an empty optional, never a partly filled folder.
    for (const char *text : {"PIEDADE/2024", "PIEDADE/ano/MARCO", "PIEDADE//MARCO", "/2024/MARCO", "PIEDADE/2024/",
                             "PIEDADE/2024/MARCO/X", "", "PIEDADE/20.5/MARCO",
                             // read as the year folders are listed: digits alone
                             "PIEDADE/ 2024/MARCO", "PIEDADE/2024 /MARCO"}) {
        EXPECT_EQ(HomeFolder::tryParse(text), std::nullopt) << text;
    }
}

TEST(HomeFolder, EqualFoldersHashAlike)
{
    const HomeFolder a = *HomeFolder::tryParse("PIEDADE/2024/MARCO");
    const HomeFolder b = *HomeFolder::tryParse("PIEDADE/2024/MARCO");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, *HomeFolder::tryParse("PIEDADE/2025/MARCO"));
    EXPECT_NE(a, *HomeFolder::tryParse("PIEDADE/2024/ABRIL"));
    // The first two are equal, so the set keeps one of them beside OUTRA, which makes 2.
    const QSet<HomeFolder> set{a, b, *HomeFolder::tryParse("OUTRA/2024/MARCO")};
    EXPECT_EQ(set.size(), 2);
}

} // namespace
} // namespace paginor
