/*
 * Checks the path functions that work on text: finding a path relative to a base, joining,
 * normalizing and taking what follows a marker. Nothing is created on disk, and the sample paths
 * need not exist. PathContext chooses POSIX or Windows rules, so both are tested on one host.
 * Functions that may find nothing answer with an empty optional.
 */
#include "core/utils/path_utils.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>

namespace paginor {
namespace {

// A null pointer in a table row means no result, which differs from an empty string.
std::optional<QString> text(const char *value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

TEST(PathUtils, RelativeToGivesOnlyPathsStrictlyInsideTheBase)
{
    struct Case
    {
        const char *path;
        const char *base;
        const char *expected;
    };
    // The base must match whole components: PaginorOld starts with the same letters but is another
    // folder. Dots are resolved first, so "/home/ana/Paginor/../secret" is "/home/ana/secret" and
    // lies outside. The base itself is not inside itself, and case counts.
    const Case cases[] = {
        {"/home/ana/Paginor/DEPT/2024/f.pdf", "/home/ana/Paginor", "DEPT/2024/f.pdf"},
        {"/home/ana/Paginor/", "/home/ana/Paginor", nullptr},
        {"/home/ana/Paginor", "/home/ana/Paginor/", nullptr},
        {"/home/ana/PaginorOld/f.pdf", "/home/ana/Paginor", nullptr},
        {"/home/ana/other/f.pdf", "/home/ana/Paginor", nullptr},
        {"/home/ana/Paginor/../secret", "/home/ana/Paginor", nullptr},
        {"/home/ana/./Paginor//a/./b", "/home/ana/Paginor", "a/b"},
        {"/home/ana/paginor/f.pdf", "/home/ana/Paginor", nullptr},
        {"/a", "/", "a"},
        {"docs/a.jpg", "docs", "a.jpg"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PathUtils::relativeTo(c.path, c.base), text(c.expected)) << c.path << " in " << c.base;
    }
    // A relative path is taken from the current folder.
    EXPECT_EQ(PathUtils::relativeTo("sub/f.jpg", QDir::currentPath()), text("sub/f.jpg"));
    // A relative base is taken from the current folder as well.
    EXPECT_EQ(PathUtils::relativeTo(QDir::currentPath() + "/x/y", "."), text("x/y"));
}

TEST(PathUtils, JoinLogicalUsesOnlyTheSlashesOfTheRelativePath)
{
    // Leading, doubled and trailing slashes of the relative path vanish, and one slash joins the
    // parts. If either part is empty, the other is returned without an added slash.
    EXPECT_EQ(PathUtils::joinLogical("/root", "/a//b/"), "/root/a/b");
    EXPECT_EQ(PathUtils::joinLogical("/root/", "DEPT/2024/MARCO"), "/root/DEPT/2024/MARCO");
    EXPECT_EQ(PathUtils::joinLogical("/root", ""), "/root");
    EXPECT_EQ(PathUtils::joinLogical("", "a/b"), "a/b");
    // A backslash is no separator of the logical form.
    EXPECT_EQ(PathUtils::joinLogical("/root", "a\\b"), "/root/a\\b");
}

TEST(PathUtils, NormalizeResolvesLexicallyByTheGivenRules)
{
    struct Case
    {
        const char *path;
        PathContext context;
        const char *expected;
    };
    // In "a/../../b" the first ".." cancels "a" and the second has nothing left to cancel, so it
    // stays: "../b". Above a root it is dropped, as in "/../a" and "C:\..". A path that cancels
    // out fully becomes ".". Windows rules accept both separators and write backslashes; under
    // POSIX rules a backslash is an ordinary character.
    const Case cases[] = {
        {"/a/./b/../c//", PathContext::posix(), "/a/c"},
        {"/../a", PathContext::posix(), "/a"},
        {"a/../../b", PathContext::posix(), "../b"},
        {"a/..", PathContext::posix(), "."},
        {"", PathContext::posix(), "."},
        {"/", PathContext::posix(), "/"},
        {"C:/Users\\ana\\..\\bia\\", PathContext::windows(), "C:\\Users\\bia"},
        {"C:\\..", PathContext::windows(), "C:\\"},
        {"\\\\server\\share\\a\\..\\b", PathContext::windows(), "\\\\server\\share\\b"},
        {"a\\b/c", PathContext::windows(), "a\\b\\c"},
        {"a\\b", PathContext::posix(), "a\\b"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PathUtils::normalize(c.path, c.context), c.expected) << c.path;
    }
    EXPECT_EQ(PathUtils::normalize("/x/y/.."), "/x");

    EXPECT_TRUE(PathContext::windows().isAbsolute("D:\\a"));
    EXPECT_TRUE(PathContext::windows().isAbsolute("\\\\srv\\share"));
    // A drive without a separator after it is relative to that drive's current folder.
    EXPECT_FALSE(PathContext::windows().isAbsolute("D:a"));
    EXPECT_TRUE(PathUtils::isAbsolute("/a"));
    EXPECT_FALSE(PathUtils::isAbsolute("a/b"));
}

// Re-rooting: finding a stored path again below a folder that moved.
TEST(PathUtils, AfterMarkerTakesWhatFollowsTheLastOccurrence)
{
    struct Case
    {
        const char *path;
        QStringList marker;
        const char *expected;
    };
    // The marker's components must be adjacent, so "drafts/z/current" does not match. An
    // occurrence with nothing after it is passed over: in "/x/Paginor/y/Paginor" the last one ends
    // the path, so the first one counts and gives "y/Paginor". An empty marker matches nothing,
    // while "/" matches the root.
    const Case cases[] = {
        {"/old/support/drafts/current/originals/p1.jpg", {"drafts", "current"}, "originals/p1.jpg"},
        {"/Users/a/Paginor/DEPT/2024/MARCO/f.pdf", {"Paginor"}, "DEPT/2024/MARCO/f.pdf"},
        {"/Users/a/Paginor", {"Paginor"}, nullptr},
        {"/Users/a/Paginor/", {"Paginor"}, nullptr},
        {"/x/Paginor/y/Paginor/z.pdf", {"Paginor"}, "z.pdf"},
        {"/x/Paginor/y/Paginor", {"Paginor"}, "y/Paginor"},
        {"/x/paginor/z.pdf", {"Paginor"}, nullptr},
        {"/x/drafts/z/current/p.jpg", {"drafts", "current"}, nullptr},
        {"/x/y.jpg", {}, nullptr},
        {"/x/y.jpg", {"/"}, "x/y.jpg"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PathUtils::afterMarker(c.path, c.marker), text(c.expected)) << c.path;
    }
}

} // namespace
} // namespace paginor
