#pragma once

#include <QString>
#include <QtGlobal>

namespace paginor {

// "512 B", "1.5 KB", "2.0 MB": binary units, one decimal rounded to the nearest, always a
// decimal point whatever the locale.
QString formatByteSize(qint64 bytes);

} // namespace paginor
