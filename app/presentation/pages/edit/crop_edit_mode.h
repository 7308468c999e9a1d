#pragma once

#include "core/utils/value_names.h"

namespace paginor {

// How the page editor opens: reviewing crops one page after another, or editing pages.
enum class CropEditMode { cropping, editing };

inline constexpr ValueNames<CropEditMode, 2> cropEditModeNames = {{
    {CropEditMode::cropping, u"cropping"},
    {CropEditMode::editing, u"editing"},
}};

} // namespace paginor
