#pragma once

#include <QString>
#include <QtGlobal>

namespace paginor {

constexpr double kBytesPerMebibyte = 1048576.0;

// The program's one way of writing sizes: binary units, one decimal rounded to the nearest,
// always a decimal point whatever the locale.
// "512 B", "1.5 KB", "2.0 MB".
QString formatByteSize(qint64 bytes);
// "2.5 MB", also below one mebibyte ("0.3 MB"): sizes compared with the size budget.
QString megabytesText(double mebibytes);
QString megabytesTextOfBytes(qint64 bytes);

} // namespace paginor
