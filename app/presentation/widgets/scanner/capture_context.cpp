/*
 * Tells whether a capture's screen is still shown; a destroyed screen answers false.
 */
#include "presentation/widgets/scanner/capture_context.h"

#include "presentation/navigation/navigator.h"

namespace paginor {

bool CaptureContext::isShown() const
{
    return navigator && screen && navigator->isShown(screen.data());
}

} // namespace paginor
