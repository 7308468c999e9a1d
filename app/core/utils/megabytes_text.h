#pragma once

#include <QString>

namespace paginor {

constexpr double kBytesPerMebibyte = 1048576.0;

// "2.5 MB": mebibytes with one decimal and a point, whatever the locale.
QString megabytesText(double mebibytes);
QString megabytesTextOfBytes(qint64 bytes);

} // namespace paginor
