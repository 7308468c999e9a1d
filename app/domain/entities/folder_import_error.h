#pragma once

#include <QString>

#include <array>

namespace paginor {

// Why a folder import failed as a whole.
enum class FolderImportError {
    empty,       // no importable file in the folder
    tooMany,     // more than 200 importable files
    unreadable,  // the chosen folder itself cannot be listed
    unavailable, // no working folder chooser
};

inline constexpr std::array<FolderImportError, 4> kFolderImportErrors = {
    FolderImportError::empty, FolderImportError::tooMany, FolderImportError::unreadable,
    FolderImportError::unavailable};

inline QString folderImportErrorName(FolderImportError error)
{
    switch (error) {
    case FolderImportError::empty:
        return QStringLiteral("empty");
    case FolderImportError::tooMany:
        return QStringLiteral("tooMany");
    case FolderImportError::unreadable:
        return QStringLiteral("unreadable");
    case FolderImportError::unavailable:
        break;
    }
    return QStringLiteral("unavailable");
}

} // namespace paginor
