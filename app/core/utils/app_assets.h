#pragma once

#include <QString>
#include <QStringList>

namespace paginor {

// The folders the application's assets (fonts, logos) are read from. An installed program (its
// folder libexec/paginor under the prefix) reads them from share/paginor/assets under the same
// prefix, and only there; a program in the build reads "assets" beside it, then the build's
// assets folder.
QStringList appAssetRoots();
// The same for a program in `programFolder`.
QStringList appAssetRoots(const QString &programFolder);

// The first existing `relative` file under `roots`; empty when none has it.
QString appAssetPath(const QString &relative, const QStringList &roots = appAssetRoots());

} // namespace paginor
