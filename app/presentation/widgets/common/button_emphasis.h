#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace paginor {

namespace ButtonEmphases {
Q_NAMESPACE
QML_NAMED_ELEMENT(ButtonEmphasis)

// How strongly a button stands out: a text button, an outlined one, a filled one. The filled
// one of a dialog's footer is the dialog's own: Return and Enter press it. QML names them as
// `ButtonEmphasis.Filled`; a button given none is a text button.
enum class ButtonEmphasis { Text, Outlined, Filled };
Q_ENUM_NS(ButtonEmphasis)

} // namespace ButtonEmphases

using ButtonEmphasis = ButtonEmphases::ButtonEmphasis;

} // namespace paginor
