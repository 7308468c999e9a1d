#include "presentation/widgets/common/haptic_feedback.h"

#include "paginor_app.h"

namespace paginor {

HapticFeedback::HapticFeedback(QObject *parent)
    : QObject(parent)
{
}

HapticFeedback *HapticFeedback::create(QQmlEngine *, QJSEngine *)
{
    if (HapticFeedback *haptics = PaginorApp::offerToQml(&PaginorApp::haptics))
        return haptics;
    return new HapticFeedback();
}

void HapticFeedback::mediumImpact()
{
    ++impactCount_;
    emit impacted();
}

} // namespace paginor
