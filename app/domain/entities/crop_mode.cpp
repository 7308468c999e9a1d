/*
 * Translates crop modes to and from their stored names through one table.
 */
#include "domain/entities/crop_mode.h"

namespace paginor {

QString cropModeName(CropMode mode)
{
    return nameOf(cropModeNames, mode);
}

std::optional<CropMode> cropModeFromName(const QString &name)
{
    return valueNamed(cropModeNames, name);
}

} // namespace paginor
