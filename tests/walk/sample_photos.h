#pragma once

#include <QString>
#include <QStringList>

namespace paginor::walk {

// Writes `count` camera-like JPEG photos of printed Portuguese pages into `folder` and gives
// their paths. The first photo's text holds `searchWord`.
QStringList writeSamplePhotos(const QString &folder, int count);

// Writes at `path` a camera's JPEG photo (3264 by 2448, landscape) of an open book on a table:
// two printed pages with the fold's shadow between them, in perspective, lit unevenly, with
// sensor noise. False when it could not be written.
bool writeBookSpreadPhoto(const QString &path);

// A word that only the sample photos' text holds, for the content search.
QString searchWord();

} // namespace paginor::walk
