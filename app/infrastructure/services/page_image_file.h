#pragma once

#include <QByteArray>
#include <QString>

namespace paginor {

// Reads a page's image file whole; a failure is a FileSystemException that keeps the system's
// error code for the user's message. Safe in background workers.
QByteArray readPageImageFile(const QString &path);

} // namespace paginor
