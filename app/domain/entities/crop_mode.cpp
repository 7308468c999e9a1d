#include "domain/entities/crop_mode.h"

namespace paginor {

QString cropModeName(CropMode mode)
{
    switch (mode) {
    case CropMode::automatic: return QStringLiteral("auto");
    case CropMode::full: return QStringLiteral("full");
    case CropMode::custom: return QStringLiteral("custom");
    }
    return QStringLiteral("full");
}

std::optional<CropMode> cropModeFromName(const QString &name)
{
    for (const CropMode mode : kCropModes) {
        if (cropModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

} // namespace paginor
