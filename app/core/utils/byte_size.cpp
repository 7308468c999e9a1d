#include "core/utils/byte_size.h"

namespace paginor {

QString formatByteSize(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = 1024 * 1024;
    // QString::number is locale-independent: the separator is always a point.
    if (bytes < kib)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < mib)
        return QString::number(double(bytes) / kib, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / mib, 'f', 1) + QStringLiteral(" MB");
}

} // namespace paginor
