#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace paginor {

namespace EditTools {
Q_NAMESPACE
QML_NAMED_ELEMENT(EditTools)

// The panel the edit mode view shows under the page.
enum class EditTool { Filters, Adjustments };
Q_ENUM_NS(EditTool)

} // namespace EditTools

using EditTool = EditTools::EditTool;

} // namespace paginor
