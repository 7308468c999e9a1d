#pragma once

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

} // namespace paginor
