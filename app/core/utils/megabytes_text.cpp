/*
 * Formats mebibytes with one decimal; bytes are divided down first, so 2621440 gives "2.5 MB".
 */
#include "core/utils/megabytes_text.h"

namespace paginor {

QString megabytesText(double mebibytes)
{
    // QString::number ignores the locale.
    return QString::number(mebibytes, 'f', 1) + QStringLiteral(" MB");
}

QString megabytesTextOfBytes(qint64 bytes)
{
    return megabytesText(double(bytes) / kBytesPerMebibyte);
}

} // namespace paginor
