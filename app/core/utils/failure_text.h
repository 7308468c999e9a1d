#pragma once

#include <QString>

#include <exception>

namespace paginor {

// The text of a caught failure for a console line; its type name when it has no text.
QString failureText(const std::exception_ptr &failure);

} // namespace paginor
