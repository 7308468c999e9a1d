#pragma once

#include "core/utils/value_names.h"

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// How a page is cropped when it is rendered. Stored by value name ("auto", "full", "custom");
// `auto` is a keyword in C++, so that value is spelt `automatic` here.
enum class CropMode {
    automatic, // the detected quadrilateral, used as it is
    full, // no crop: the whole image
    custom, // a quadrilateral set by the user
};

inline constexpr ValueNames<CropMode, 3> cropModeNames = {{
    {CropMode::automatic, u"auto"},
    {CropMode::full, u"full"},
    {CropMode::custom, u"custom"},
}};

inline constexpr std::array<CropMode, 3> kCropModes = valuesOf(cropModeNames);

QString cropModeName(CropMode mode);
// The mode whose stored name is `name`; nothing for any other text.
std::optional<CropMode> cropModeFromName(const QString &name);

} // namespace paginor
