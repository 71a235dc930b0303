// varlen-test: sanitize
// Local picture times to epoch seconds give what mktime gives, in zones with
// and without summer time, at their changes and for out-of-range fields.
#include <gtest/gtest.h>

#include "image/LocalTime.h"
#include "support/TimeZones.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The zone is switched for the test and set back to the test run's own.
class LocalTimeTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { TimeZoneSwitch::Use(GetParam()); }

    static bool Mktime(int year, int month, int day, int hour, int minute, int second, time_t& result)
    {
        struct tm when = {};
        when.tm_year = year - 1900;
        when.tm_mon = month - 1;
        when.tm_mday = day;
        when.tm_hour = hour;
        when.tm_min = minute;
        when.tm_sec = second;
        when.tm_isdst = -1;
        result = mktime(&when);
        return result != static_cast<time_t>(-1);
    }

    static void ExpectAsMktime(int year, int month, int day, int hour, int minute, int second)
    {
        time_t expected = 0;
        time_t actual = 0;
        const bool expectedOk = Mktime(year, month, day, hour, minute, second, expected);
        const bool actualOk = LocalTimeToEpoch(year, month, day, hour, minute, second, actual);
        SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << day << " " << hour << ":" << minute
                                        << ":" << second);
        ASSERT_EQ(actualOk, expectedOk);
        if (expectedOk)
        {
            EXPECT_EQ(actual, expected);
        }
    }

private:
    TimeZoneSwitch m_zone;
};

TEST_P(LocalTimeTest, ChangesOfOffsetAndOutOfRangeFields)
{
    const struct { int year, month, day, hour, minute, second; } cases[] = {
        {1970, 1, 1, 0, 0, 0},      {1970, 1, 1, 0, 59, 59},   {2037, 12, 31, 23, 59, 59},
        {2010, 3, 5, 14, 22, 1},    {2000, 2, 29, 12, 0, 0},   {2001, 2, 29, 12, 0, 0},
        {2010, 2, 31, 25, 61, 61},  {2010, 3, 5, -1, -1, -1},  {2010, 12, 31, 23, 59, 60},
        // Europe's spring and autumn changes: a missing hour, a doubled hour.
        {2010, 3, 28, 1, 30, 0},    {2010, 3, 28, 2, 30, 0},   {2010, 3, 28, 3, 0, 0},
        {2010, 10, 31, 1, 30, 0},   {2010, 10, 31, 2, 30, 0},  {2010, 10, 31, 3, 0, 0},
        // North America's.
        {2010, 3, 14, 2, 30, 0},    {2010, 11, 7, 1, 30, 0},   {2010, 11, 7, 2, 0, 0},
        // The southern hemisphere's, and a half-hour change.
        {2010, 4, 4, 2, 30, 0},     {2010, 9, 26, 2, 30, 0},   {2010, 10, 3, 2, 15, 0},
        {2010, 4, 4, 1, 45, 0},
    };
    for (const auto& c : cases)
        ExpectAsMktime(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

TEST_P(LocalTimeTest, EveryFewHoursFrom1970To2037)
{
    // 7 hours 13 minutes 17 seconds apart: every hour of the day, every day
    // of the week and both sides of every change are met over the years.
    for (time_t t = 0; t < time_t(2145916800); t += 7 * 3600 + 13 * 60 + 17)
    {
        struct tm local;
        ASSERT_NE(localtime_r(&t, &local), nullptr);
        ExpectAsMktime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalTimeTest,
                         testing::Values("UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                                         "NZST-12NZDT,M9.5.0,M4.1.0/3", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
                                         "<-03>3",
                                         // Zone files with their history: a skipped day
                                         // (Apia 2011), summer time paused for weeks
                                         // (Casablanca), half-hour and 45-minute offsets.
                                         ":Europe/Berlin", ":Pacific/Apia", ":Africa/Casablanca",
                                         ":Australia/Lord_Howe", ":Asia/Kathmandu", ":America/Sao_Paulo"));

}  // namespace
