#pragma once

#include <QString>
#include <QStringList>

namespace paginor::walk {

// Writes `count` camera-like JPEG photos of printed Portuguese pages into `folder` and gives
// their paths. The first photo's text holds `searchWord`.
QStringList writeSamplePhotos(const QString &folder, int count);

// A word that only the sample photos' text holds, for the content search.
QString searchWord();

} // namespace paginor::walk
