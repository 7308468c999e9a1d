#include "infrastructure/services/platform_capabilities_factory.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Fixed when the program is compiled, for the host it is compiled on.
static_assert(PlatformCapabilitiesFactory::current() == PlatformCapabilities::forHost(buildHostOs()));

TEST(PlatformCapabilitiesFactory, ThisBuildGivesTheLinuxRecord)
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    EXPECT_EQ(PlatformCapabilitiesFactory::current(), PlatformCapabilities::forLinux());
#else
    GTEST_SKIP() << "not a Linux build";
#endif
}

} // namespace
} // namespace paginor
