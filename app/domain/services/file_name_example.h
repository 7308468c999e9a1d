#pragma once

#include <QString>

namespace paginor {

// The example file name shown beside the file-name settings: the prefix (the default prefix
// when empty) and a fixed sample name, in natural case or in the upper-case form.
QString fileNameExample(const QString &prefix, bool naturalName);

} // namespace paginor
