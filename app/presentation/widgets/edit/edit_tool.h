#pragma once

#include "core/utils/value_names.h"

namespace paginor {

// The panel the edit mode view shows under the page.
enum class EditTool { filters, adjustments };

inline constexpr ValueNames<EditTool, 2> editToolNames = {{
    {EditTool::filters, u"filters"},
    {EditTool::adjustments, u"adjustments"},
}};

} // namespace paginor
