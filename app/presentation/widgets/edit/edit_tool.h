#pragma once

#include "core/utils/value_names.h"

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

inline constexpr ValueNames<EditTool, 2> editToolNames = {{
    {EditTool::Filters, u"filters"},
    {EditTool::Adjustments, u"adjustments"},
}};

} // namespace paginor
