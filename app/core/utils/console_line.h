#pragma once

#include <QString>

namespace paginor {

// Prints one of the system's few console lines, as written, through Qt's message handler
// (so tests can read it).
void printConsoleLine(const QString &line);

} // namespace paginor
