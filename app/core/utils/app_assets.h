#pragma once

#include <QString>
#include <QStringList>

namespace paginor {

// The folders the application's assets (fonts, logos) are read from: "assets" beside the
// program, then the build's assets folder.
QStringList appAssetRoots();

// The first existing `relative` file under `roots`; empty when none has it.
QString appAssetPath(const QString &relative, const QStringList &roots = appAssetRoots());

} // namespace paginor
