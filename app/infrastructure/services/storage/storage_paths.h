#pragma once

#include <QString>

#include <optional>

namespace paginor::storage_paths {

// The names and paths the documents store accepts, and the name parts of its files. Every
// refusal throws: ArgumentError for a bad argument, FileSystemException for a path outside
// the documents folder.

inline const QString pdfExtension = QStringLiteral(".pdf");
inline const QString jpgExtension = QStringLiteral(".jpg");
// What a file is named while it is written, before it takes its own name.
inline const QString tempSuffix = QStringLiteral(".tmp");

// A single folder or file name that cannot lead anywhere else.
bool isSafeComponent(const QString &name);
void requireFileName(const QString &name);
void requireFolderName(const std::optional<QString> &name, const QString &argument);
// A "/"-separated folder below the documents folder: no "..", ".", "\" or NUL on the way.
void requireRelativeFolder(const QString &relativeFolder);

// The path, normalised, when it lies inside the documents folder both by its text and on
// disk: the folder that holds it must resolve to the documents folder or below, so that a
// link to a folder elsewhere never lets a delete or a replacing rename out.
QString requireInside(const QString &path, const QString &documents);

// The folder, normalised, when it is the documents folder or lies below it both by its text
// and on disk: the real path of its deepest existing folder must be the documents folder's
// real path or below, checked before anything is made or written there.
QString requireFolderInside(const QString &folder, const QString &documents);
// requireFolderInside, then the folders still missing made one by one below the deepest
// existing one, none through a link.
void makeFolderInside(const QString &folder, const QString &documents);

} // namespace paginor::storage_paths
