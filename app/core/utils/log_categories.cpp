/*
 * Defines each logging category once, so all users share the same switch.
 */
#include "core/utils/log_categories.h"

namespace paginor {

Q_LOGGING_CATEGORY(navigationLog, "paginor.navigation")
Q_LOGGING_CATEGORY(dialogsLog, "paginor.dialogs")

} // namespace paginor
