#pragma once

#include "core/utils/value_names.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace paginor {

namespace CropEditModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(CropEditModes)

// How the page editor opens: reviewing crops one page after another, or editing pages.
enum class CropEditMode { Cropping, Editing };
Q_ENUM_NS(CropEditMode)

} // namespace CropEditModes

using CropEditMode = CropEditModes::CropEditMode;

inline constexpr ValueNames<CropEditMode, 2> cropEditModeNames = {{
    {CropEditMode::Cropping, u"cropping"},
    {CropEditMode::Editing, u"editing"},
}};

} // namespace paginor
