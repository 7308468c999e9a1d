/*
 * Checks which asset folders appAssetRoots picks for a program's folder and how appAssetPath finds
 * a relative name in them. One test lays out an installed prefix on disk; the other passes a bare
 * temporary folder. The roots are compared as whole lists, so their order counts too.
 */
#include "core/utils/app_assets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(AppAssets, AnInstalledProgramReadsItsPrefixsAssetsOnly)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString program = prefix.filePath(QStringLiteral("libexec/paginor"));
    const QString assets = prefix.filePath(QStringLiteral("share/paginor/assets"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(assets + QStringLiteral("/images")));
    // An empty file will do, as the test compares its path and never its content.
    QFile logo(assets + QStringLiteral("/images/logo32.png"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.close();

    // Neither the folder beside the program nor the build's assets are read.
    EXPECT_EQ(appAssetRoots(program), QStringList{QDir::cleanPath(assets)});
    EXPECT_EQ(appAssetPath(QStringLiteral("images/logo32.png"), appAssetRoots(program)),
              QDir::cleanPath(assets) + QStringLiteral("/images/logo32.png"));
    // No font was created under the prefix; a name found in no root gives an empty path.
    EXPECT_TRUE(appAssetPath(QStringLiteral("fonts/Roboto-Regular.ttf"), appAssetRoots(program)).isEmpty());
}

TEST(AppAssets, AProgramInTheBuildReadsTheAssetsBesideItThenTheBuilds)
{
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    // Nothing is created in this folder, so a root is listed even when it does not exist.
    const QStringList roots = appAssetRoots(build.path());
    EXPECT_EQ(roots, (QStringList{build.filePath(QStringLiteral("assets")), QStringLiteral(PAGINOR_BUILD_ASSETS_DIR)}));
}

} // namespace
} // namespace paginor
