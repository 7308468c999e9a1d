#pragma once

#include "domain/entities/platform_capabilities.h"

namespace paginor {

// The capability record of this build.
struct PlatformCapabilitiesFactory
{
    // The record of the host the build is made for, chosen at compile time.
    static constexpr PlatformCapabilities current() { return PlatformCapabilities::forHost(buildHostOs()); }
};

} // namespace paginor
