/*
 * Joins the system clock's microseconds to an atomically raised counter, so threads that share the
 * counter still get different numbers.
 */
#include "core/utils/unique_stamp.h"

#include <chrono>

namespace paginor {

QString uniqueStamp(std::atomic<qint64> &counter)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return QString::number(micros) + QLatin1Char('_') + QString::number(++counter);
}

} // namespace paginor
