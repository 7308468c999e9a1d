#include "core/utils/app_assets.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace paginor {

QStringList appAssetRoots()
{
    QStringList roots;
    if (QCoreApplication::instance())
        roots.append(QCoreApplication::applicationDirPath() + QStringLiteral("/assets"));
#ifdef PAGINOR_BUILD_ASSETS_DIR
    roots.append(QStringLiteral(PAGINOR_BUILD_ASSETS_DIR));
#endif
    return roots;
}

QString appAssetPath(const QString &relative, const QStringList &roots)
{
    for (const QString &root : roots) {
        const QString path = root + QLatin1Char('/') + relative;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace paginor
