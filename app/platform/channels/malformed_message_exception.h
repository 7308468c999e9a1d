#pragma once

#include <stdexcept>
#include <string>

namespace paginor {

// Bytes that do not hold a well-formed channel message: truncated, an unknown type byte,
// trailing bytes, or an envelope of the wrong shape.
class MalformedMessageException : public std::runtime_error
{
public:
    explicit MalformedMessageException(const std::string &what)
        : std::runtime_error(what)
    { }
};

} // namespace paginor
