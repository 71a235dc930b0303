// varlen-test: sanitize
#include <gtest/gtest.h>

#include "camera/Clock.h"

// Puts fakes behind the clock: sleeping 2 seconds and 5 milliseconds adds up to 2005, and passing
// nullptr brings the system's time back.
TEST(Clock, ReplaceableNowAndSleep)
{
    Clock::SetNowFunction([] { return time_t(1000); });
    int slept = 0;
    Clock::SetSleepFunction([&](int ms) { slept += ms; });
    EXPECT_EQ(Clock::Now(), 1000);
    Clock::SleepSeconds(2);
    Clock::SleepMilliseconds(5);
    EXPECT_EQ(slept, 2005);
    Clock::SetNowFunction(nullptr);
    Clock::SetSleepFunction(nullptr);
    EXPECT_NEAR(double(Clock::Now()), double(time(nullptr)), 2.0);
}
