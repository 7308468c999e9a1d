/*
 * Checks that requireServices returns when every service is set, and ends the process with the
 * receiver's name for a null pointer or an empty std::function.
 */
#include "core/utils/required_services.h"

#include <gtest/gtest.h>

#include <functional>

using namespace paginor;

TEST(RequiredServices, AMissingServiceStopsTheProgramNamingItsReceiver)
{
    // This style runs each death test in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int navigator = 0;
    const std::function<void()> open = [] {};
    requireServices("Screen", &navigator, open);
    EXPECT_DEATH(requireServices("Screen", &navigator, static_cast<int *>(nullptr)), "Screen: a service");
    EXPECT_DEATH(requireServices("Screen", &navigator, std::function<void()>()), "Screen: a service");
}
