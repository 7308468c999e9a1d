/*
 * Works out which tesseract program to run and the environment variables to run it with. The
 * shipped copy is described first and tested second, through a file test the caller can replace;
 * the system copy is tried when that test fails.
 */
#include "infrastructure/services/text_recognition/tesseract_install.h"

#include <QDir>
#include <QFileInfo>

namespace paginor {
namespace {

// OpenMP reads this variable; the value 1 used below holds the program to a single thread.
const QString threadLimitVariable = QStringLiteral("OMP_THREAD_LIMIT");

QString joined(const QString &folder, const QString &a, const QString &b)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + a + QLatin1Char('/') + b));
}

} // namespace

// For the folder "/opt/app" the program is "/opt/app/tesseract/tesseract", with "lib" and
// "tessdata" beside it. Nothing is checked on disk here.
TesseractInstall TesseractInstall::besideExecutable(const QString &folder)
{
    const QString own = QStringLiteral("tesseract");
    return {joined(folder, own, own),
            {{QStringLiteral("LD_LIBRARY_PATH"), joined(folder, own, QStringLiteral("lib"))},
             {QStringLiteral("TESSDATA_PREFIX"), joined(folder, own, QStringLiteral("tessdata"))},
             {threadLimitVariable, QStringLiteral("1")}}};
}

std::optional<TesseractInstall> TesseractInstall::locate(const QString &folder, const FileExists &fileExists)
{
    TesseractInstall shipped = besideExecutable(folder);
    if (fileExists(shipped.executable))
        return shipped;
    const QString system = QStringLiteral("/usr/bin/tesseract");
    // No library or data path is set, so the system copy uses its own defaults.
    if (fileExists(system))
        return TesseractInstall{system, {{threadLimitVariable, QStringLiteral("1")}}};
    return std::nullopt;
}

bool TesseractInstall::isFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace paginor
