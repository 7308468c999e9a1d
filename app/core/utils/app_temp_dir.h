#pragma once

#include <QString>

namespace paginor {

// The application's private temporary folder, <system temp>/paginor-<uid>: every temporary
// file of the program goes there, never at a fixed name in the shared temporary folder.
class AppTempDir
{
public:
    // Creates the folder with mode 0700 when missing and checks it on every call: a symbolic
    // link, something that is not a folder, or a folder owned by another user is refused with a
    // FileSystemException; a folder of ours with wider permissions is narrowed back to 0700.
    // Safe to call from any thread.
    static QString path();
};

} // namespace paginor
