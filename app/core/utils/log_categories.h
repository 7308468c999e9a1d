#pragma once

#include <QLoggingCategory>

namespace paginor {

// The program's own diagnostics, for developers: what went wrong inside the screens' kit.
// QT_LOGGING_RULES="paginor.*.warning=false" quiets them; the lines the program prints for its
// users (ConsoleLine) are not diagnostics and stay.
Q_DECLARE_LOGGING_CATEGORY(navigationLog)
Q_DECLARE_LOGGING_CATEGORY(dialogsLog)

} // namespace paginor
