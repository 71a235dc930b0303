// varlen-test: sanitize
// The camera settings dialog's clock texts: a camera clock record as the
// local date and time it names, records that name no date, and the
// computer's clock. Tests run with TZ=UTC and the C locale.
#include <gtest/gtest.h>

#include "dialogs/CameraClockText.h"
#include "sdk/CameraSdk.h"

namespace {

// Checks nothing, so a test can build a record with month 13 or hour 24. milliseconds is set too,
// because time is declared without an initialiser.
EdsTime Record(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second)
{
    EdsTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time.milliseconds = 0;
    return time;
}

TEST(CameraClockText, DateRecordShowsWithItsWeekday)
{
    // The record holds no weekday, so it has to be worked out from the date. A one-digit day is
    // padded with a space, as in "Mar  5". The 2040 row lies past January 2038, where a signed
    // 32-bit count of seconds ends.
    const struct { EdsTime time; const char* text; } cases[] = {
        {Record(2010, 3, 5, 14, 20, 0), "Fri Mar  5 14:20:00 2010"},
        {Record(2012, 2, 29, 0, 0, 0), "Wed Feb 29 00:00:00 2012"},
        {Record(2000, 2, 29, 12, 30, 0), "Tue Feb 29 12:30:00 2000"},   // a century that is a leap year
        {Record(1999, 12, 31, 23, 59, 59), "Fri Dec 31 23:59:59 1999"},
        {Record(2040, 1, 1, 12, 0, 0), "Sun Jan  1 12:00:00 2040"},
    };
    for (const auto& c : cases)
    {
        // Starts as other text, so returning true without writing the result still fails.
        wxString text = "before";
        EXPECT_TRUE(CameraClockText(c.time, text)) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(CameraClockText, RecordThatIsNoDateLeavesTheTextAlone)
{
    // 1900 and 2100 divide by 100 but not by 400, so their February ends on the 28th. 1800 is
    // refused although 5 March is a real day in it. The huge year would be -1 as a signed 32-bit
    // int.
    const struct { const char* what; EdsTime time; } cases[] = {
        {"all zero", Record(0, 0, 0, 0, 0, 0)},
        {"month 13", Record(2010, 13, 5, 12, 0, 0)},
        {"month 0", Record(2010, 0, 5, 12, 0, 0)},
        {"day 0", Record(2010, 3, 0, 12, 0, 0)},
        {"31 April", Record(2010, 4, 31, 12, 0, 0)},
        {"29 February of a common year", Record(2010, 2, 29, 12, 0, 0)},
        {"29 February of a century that is no leap year", Record(1900, 2, 29, 12, 0, 0)},
        {"29 February of 2100", Record(2100, 2, 29, 12, 0, 0)},
        {"hour 24", Record(2010, 3, 5, 24, 0, 0)},
        {"minute 60", Record(2010, 3, 5, 12, 60, 0)},
        {"second 60", Record(2010, 3, 5, 12, 0, 60)},
        {"far past", Record(1800, 3, 5, 12, 0, 0)},
        {"huge year", Record(0xFFFFFFFFu, 3, 5, 12, 0, 0)},
    };
    for (const auto& c : cases)
    {
        wxString text = "kept";
        EXPECT_FALSE(CameraClockText(c.time, text)) << c.what;
        EXPECT_EQ(text, "kept") << c.what;
    }
}

TEST(CameraClockText, ComputerClockIsLocalTime)
{
    // 1267798800 is 14673 whole days of 86400 seconds plus 51600, which is 14:20:00 in UTC. Zero
    // is a valid time, the epoch, not a missing one.
    EXPECT_EQ(ComputerClockText(1267798800), "Fri Mar  5 14:20:00 2010");
    EXPECT_EQ(ComputerClockText(0), "Thu Jan  1 00:00:00 1970");
}

}  // namespace
