/*
 * Checks which Tesseract program is chosen and with which environment, using a made-up set of
 * existing files in place of the disk. The copy beside the application wins over the system one.
 */
#include "infrastructure/services/text_recognition/tesseract_install.h"

#include <QSet>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(TesseractInstall, PrefersTheCopyBesideTheProgramThenTheSystemOneAndNeverThePath)
{
    const QString shipped = "/opt/paginor/tesseract/tesseract";
    const QString system = "/usr/bin/tesseract";
    // The inner lambda holds its own copy of the set, as the parameter is gone once the outer one
    // returns.
    const auto existing = [](QSet<QString> files) {
        return [files](const QString &path) { return files.contains(path); };
    };

    const auto both = TesseractInstall::locate("/opt/paginor", existing({shipped, system}));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->executable, shipped);
    EXPECT_EQ(both->environment,
              (QMap<QString, QString>{{"LD_LIBRARY_PATH", "/opt/paginor/tesseract/lib"},
                                      {"TESSDATA_PREFIX", "/opt/paginor/tesseract/tessdata"},
                                      {"OMP_THREAD_LIMIT", "1"}}));
    EXPECT_EQ(*both, TesseractInstall::besideExecutable("/opt/paginor"));

    // The system program gets only the thread limit, no library or data paths.
    const auto systemOnly = TesseractInstall::locate("/opt/paginor", existing({system}));
    ASSERT_TRUE(systemOnly);
    EXPECT_EQ(*systemOnly, (TesseractInstall{system, {{"OMP_THREAD_LIMIT", "1"}}}));

    // A copy in another folder that is often on the PATH is not taken.
    EXPECT_FALSE(TesseractInstall::locate("/opt/paginor", existing({"/usr/local/bin/tesseract"})));
}

} // namespace
} // namespace paginor
