#pragma once

#include <QString>

namespace paginor {

// A number of pages as the program writes it in a sentence: "1 página", "3 páginas".
QString pageCountText(int count);

} // namespace paginor
