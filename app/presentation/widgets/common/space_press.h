#pragma once

class QQuickItem;

namespace paginor {

// Presses a control of the button family the way its own key does: Space down and up, sent to
// the control itself. It then acts as on a click (checks, toggles, emits clicked), and does
// nothing while disabled.
void pressWithSpace(QQuickItem *button);

} // namespace paginor
