#pragma once

#include <exception>

namespace paginor {

// A crop quadrilateral whose projective map does not exist (collapsed corners).
class DegenerateQuadException : public std::exception
{
public:
    const char *what() const noexcept override { return "DegenerateQuadException: recorte degenerado"; }
};

} // namespace paginor
