#pragma once

#include "core/utils/value_names.h"

namespace paginor {

// The styles of a capture button. QML reads enumeration members only when they start with a
// capital, so CaptureButton.qml takes the kind by these names ("filled", "tonal", "outlined").
enum class CaptureButtonKind {
    filled, // a filled button in the primary colours
    tonal, // a filled button in the secondary colours
    outlined, // an outlined button
};

inline constexpr ValueNames<CaptureButtonKind, 3> captureButtonKindNames = {{
    {CaptureButtonKind::filled, u"filled"},
    {CaptureButtonKind::tonal, u"tonal"},
    {CaptureButtonKind::outlined, u"outlined"},
}};

} // namespace paginor
