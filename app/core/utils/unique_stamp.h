#pragma once

#include <QString>

#include <atomic>

namespace paginor {

// Microseconds since 1970, "_" and `counter` raised by one: distinct even for two stamps made
// in one tick. Each kind of identifier keeps a counter of its own.
QString uniqueStamp(std::atomic<qint64> &counter);

} // namespace paginor
