/*
 * Rethrows a stored exception to recover its type, then takes what() from standard exceptions and
 * the type name from others.
 */
#include "core/utils/failure_text.h"

#include "core/utils/failure_type_name.h"

namespace paginor {

QString failureText(const std::exception_ptr &failure)
{
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined.
        std::rethrow_exception(failure);
    } catch (const std::exception &caught) {
        return QString::fromUtf8(caught.what());
    } catch (...) {
        return failureTypeName(failure);
    }
}

} // namespace paginor
