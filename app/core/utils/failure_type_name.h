#pragma once

#include <QString>

#include <exception>

namespace paginor {

// The unqualified class name of a caught failure ("FileSystemException"), for the console
// lines that name only a failure's type. A failure wrapped by a background worker is named
// by the original; "unknown" when nothing was thrown.
QString failureTypeName(const std::exception_ptr &failure);

} // namespace paginor
