#pragma once

#include "core/utils/value_names.h"

#include <QString>

#include <array>

namespace paginor {

// Why a folder import failed as a whole.
enum class FolderImportError {
    empty, // no importable file in the folder
    tooMany, // more than 200 importable files
    unreadable, // the chosen folder itself cannot be listed
    unavailable, // no working folder chooser
};

inline constexpr ValueNames<FolderImportError, 4> folderImportErrorNames = {{
    {FolderImportError::empty, u"empty"},
    {FolderImportError::tooMany, u"tooMany"},
    {FolderImportError::unreadable, u"unreadable"},
    {FolderImportError::unavailable, u"unavailable"},
}};

inline constexpr std::array<FolderImportError, 4> kFolderImportErrors = valuesOf(folderImportErrorNames);

inline QString folderImportErrorName(FolderImportError error)
{
    return nameOf(folderImportErrorNames, error);
}

} // namespace paginor
