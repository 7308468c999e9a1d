#pragma once

#include "domain/repositories/scanner_unavailable_exception.h"

#include <exception>

namespace paginor {

// The failure that a capture back-end could not get past, as ScannerUnavailableException
// with the failure's text as its cause (none for a failure without text).
ScannerUnavailableException scannerUnavailableFrom(std::exception_ptr failure);

} // namespace paginor
