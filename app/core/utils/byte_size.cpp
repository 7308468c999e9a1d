/*
 * Turns byte counts into short text, choosing the unit by size. All megabyte text ends in one
 * formatter, so its rounding and suffix stay the same for every caller.
 */
#include "core/utils/byte_size.h"

namespace paginor {

QString formatByteSize(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    // QString::number is locale-independent: the separator is always a point.
    if (bytes < kib)
        return QString::number(bytes) + QStringLiteral(" B");
    // 1536 bytes give "1.5 KB"; 1048575 is still below the limit and rounds to "1024.0 KB".
    if (bytes < qint64(kBytesPerMebibyte))
        return QString::number(double(bytes) / kib, 'f', 1) + QStringLiteral(" KB");
    return megabytesTextOfBytes(bytes);
}

QString megabytesText(double mebibytes)
{
    return QString::number(mebibytes, 'f', 1) + QStringLiteral(" MB");
}

QString megabytesTextOfBytes(qint64 bytes)
{
    return megabytesText(double(bytes) / kBytesPerMebibyte);
}

} // namespace paginor
