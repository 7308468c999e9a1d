/*
 * Gives QML the application's haptics object, or a new one when there is none, and counts each
 * impact before signalling it, so handlers read the new total.
 */
#include "presentation/widgets/common/haptic_feedback.h"

#include "presentation/application_objects.h"

namespace paginor {

HapticFeedback::HapticFeedback(QObject *parent)
    : QObject(parent)
{ }

HapticFeedback *HapticFeedback::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    if (HapticFeedback *haptics = ApplicationObjects::partFor(qmlEngine, &ApplicationObjects::haptics))
        return haptics;
    return new HapticFeedback();
}

void HapticFeedback::mediumImpact()
{
    ++impactCount_;
    emit impacted();
}

} // namespace paginor
