/*
 * Decides which folders may hold the assets and finds a file by trying them in order. An existing
 * installed folder ends the choice at once, so build folders cannot shadow it.
 */
#include "core/utils/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace paginor {

QStringList appAssetRoots()
{
    // The program's folder is known only once an application object exists; without one, just the
    // build's folder can be offered.
    return appAssetRoots(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QStringList appAssetRoots(const QString &programFolder)
{
    QStringList roots;
    if (!programFolder.isEmpty()) {
        // PAGINOR_INSTALLED_ASSETS: the install's assets folder, relative to the program's.
        const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/" PAGINOR_INSTALLED_ASSETS));
        if (QFileInfo(installed).isDir())
            return {installed};
        roots.append(programFolder + QStringLiteral("/assets"));
    }
#ifdef PAGINOR_BUILD_ASSETS_DIR
    roots.append(QStringLiteral(PAGINOR_BUILD_ASSETS_DIR));
#endif
    return roots;
}

QString appAssetPath(const QString &relative, const QStringList &roots)
{
    for (const QString &root : roots) {
        const QString path = root + QLatin1Char('/') + relative;
        // A folder of the same name does not count as a match.
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace paginor
