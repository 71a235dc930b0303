// varlen-test: sanitize
// Time-lapse rules below the dialog: the tick's status line and decisions,
// whole series run tick by tick, the chosen dates and times in local time
// (daylight-saving days, 2040), Start's checks, the bulb length's split and
// the reports that end one frame.
#include <gtest/gtest.h>

#include "support/CameraFixture.h"
#include "support/TimeZones.h"
#include "timelapse/TimeLapseRules.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Each case names its time zone; the one before is put back afterwards.
class TimeZoneTest : public testing::Test
{
protected:
    // Has to run before the rule under test is called, because the rules read and print local
    // time.
    static void UseZone(const char* zone) { TimeZoneSwitch::Use(zone); }

    // googletest makes a new fixture object for every TEST_F, so this member lives as long as one
    // test, and a loop over cases may switch zones many times within that life.
    TimeZoneSwitch m_zone;
};

// Given in UTC, so the moment stays the same whichever zone a test chooses. On 5 March neither
// Berlin nor New York has changed to summer time: the same moment reads 15:05:09 in Berlin and
// 09:05:09 in New York.
const time_t kAfternoon = Utc(2026, 3, 5, 14, 5, 9);

// Texts compared as UTF-8, so a failure prints them readably.
std::string Text(const wxString& text)
{
    return text.utf8_string();
}

// ---- One tick ----------------------------------------------------------------------

struct TickCase
{
    const char* situation;
    const char* zone;
    time_t now;
    TimeLapseTickState before;
    // A fired frame whose end has not been reported yet. While it is out no further frame fires,
    // even one 12 seconds overdue, and the series does not complete, even with 0 frames left or
    // the end time reached.
    bool frameOutstanding;
    // Holds back a due frame without touching the counts: with 3 remaining and 1 taken, the line
    // still reads photo 1 with 3 remaining.
    bool holdFiring;
    bool fire;
    // Marks the one tick on which a series ends by itself. The tick after it finds running already
    // false and reports "Sequence stopped" instead.
    bool completed;
    const char* status;
};

// A series that counts frames: useEndTime keeps its default, so framesRemaining decides when it is
// over. The interval is what a firing tick adds to nextShotTime.
TimeLapseTickState Running(int framesRemaining, int framesTaken, time_t nextShotTime, int interval = 10)
{
    TimeLapseTickState state;
    state.running = true;
    state.framesRemaining = framesRemaining;
    state.framesTaken = framesTaken;
    state.nextShotTime = nextShotTime;
    state.interval = interval;
    return state;
}

// A series that runs until a given moment. Its framesRemaining is 0, which would complete a
// counted series; with useEndTime set the count is ignored, as in the row that fires photo 1 with
// 60 secs to go.
TimeLapseTickState UntilEnd(time_t endTime, int framesTaken, time_t nextShotTime)
{
    TimeLapseTickState state = Running(0, framesTaken, nextShotTime);
    state.useEndTime = true;
    state.endTime = endTime;
    return state;
}

// Leaves running at its default, which has to be false for the rows that expect "Sequence
// stopped". The frames taken outlast the series and still show in that line.
TimeLapseTickState Idle(int framesTaken)
{
    TimeLapseTickState state;
    state.framesTaken = framesTaken;
    return state;
}

using TickTest = TimeZoneTest;

// On a firing tick the line is written from the counts after the change: 3 remaining and 0 taken
// give "Taking photo 1, 2 shots remaining". While a frame is out it repeats the number of that
// frame, and between frames it counts down to nextShotTime.
TEST_F(TickTest, StatusLinesAsTheyComeOut)
{
    const time_t t = kAfternoon;                       // 14:05:09 UTC
    // The moment is 15:00:00 UTC. With the next frame 30 s ahead and the end 1800 s ahead, its row
    // shows both countdowns in one line.
    const time_t halfPastTwo = Utc(2026, 3, 5, 15, 0, 0);
    // The completing row has a due time five seconds before this, yet nothing fires: with 0 frames
    // remaining, a due time no longer counts.
    const time_t seven = Utc(2026, 3, 5, 14, 7, 0);
    // The four flags of a row are frameOutstanding, holdFiring, fire and completed, in that order.
    // In the last row the end is 2^32 + 100 seconds away, so a difference cut to 32 bits would
    // show up as 100 secs.
    const TickCase cases[] = {
        {"first frame of 3 fired at once", "UTC", t, Running(3, 0, t), false, false, true, false,
         "14:05:09: Taking photo 1, 2 shots remaining - running"},
        {"next tick, interval 10", "UTC", t + 1, Running(2, 1, t + 10), false, false, false, false,
         "14:05:10: 9 secs until next shot, 2 shots remaining - running"},
        {"end-time mode, half an hour to go", "UTC", halfPastTwo, UntilEnd(halfPastTwo + 1800, 4, halfPastTwo + 30),
         false, false, false, false, "15:00:00: 30 secs until next shot, 1800 secs to end of sequence - running"},
        {"frames slower than the interval", "UTC", t + 52, Running(3, 7, t + 40), true, false, false, false,
         "14:06:01: Taking photo 7, 3 shots remaining, running 12 secs late - running"},
        {"the tick that completes the sequence", "UTC", seven, Running(0, 10, seven - 5), false, false, false, true,
         "14:07:00: Sequence completed, 10 shots taken"},
        {"every tick after that", "UTC", seven + 1, Idle(10), false, false, false, false,
         "14:07:01: Sequence stopped, 10 shots taken"},
        {"before the first Start", "Europe/Berlin", t, Idle(0), false, false, false, false,
         "15:05:09: Sequence stopped, 0 shots taken"},
        {"a due frame while a bracket series runs", "UTC", t, Running(3, 1, t), false, true, false, false,
         "14:05:09: Taking photo 1, 3 shots remaining - running"},
        {"an outstanding frame holds completion", "UTC", t, Running(0, 3, t + 5), true, false, false, false,
         "14:05:09: Taking photo 3, 0 shots remaining - running"},
        {"the end time reached with a frame out", "UTC", t, UntilEnd(t, 2, t + 5), true, false, false, false,
         "14:05:09: Taking photo 2, 0 secs to end of sequence - running"},
        {"the end time reached", "UTC", t, UntilEnd(t, 2, t + 5), false, false, false, true,
         "14:05:09: Sequence completed, 2 shots taken"},
        {"end-time mode keeps no frame count", "UTC", t, UntilEnd(t + 60, 0, t), false, false, true, false,
         "14:05:09: Taking photo 1, 60 secs to end of sequence - running"},
        {"a start two years ahead", "America/New_York", t, Running(5, 0, t + 63072000), false, false, false, false,
         "09:05:09: 63072000 secs until next shot, 5 shots remaining - running"},
        // Differences past 32 bits stay whole.
        {"a start 95 years ahead", "UTC", t, Running(5, 0, t + 3000000000LL), false, false, false, false,
         "14:05:09: 3000000000 secs until next shot, 5 shots remaining - running"},
        {"a start and an end past 32 bits", "UTC", t, UntilEnd(t + 4294967396LL, 0, t + 2147483648LL), false, false,
         false, false, "14:05:09: 2147483648 secs until next shot, 4294967396 secs to end of sequence - running"},
    };
    for (const TickCase& c : cases)
    {
        UseZone(c.zone);
        // DecideTick writes its changes into the state it is given, so it gets a copy, and the row
        // keeps the values that the check on running needs afterwards.
        TimeLapseTickState state = c.before;
        const TimeLapseTickResult result = DecideTick(state, c.now, c.frameOutstanding, c.holdFiring);
        EXPECT_EQ(Text(result.status), c.status) << c.situation;
        EXPECT_EQ(result.fire, c.fire) << c.situation;
        EXPECT_EQ(result.completed, c.completed) << c.situation;
        // Completing clears the flag; other ticks leave it as it was, so an idle series stays
        // idle.
        EXPECT_EQ(state.running, c.before.running && !c.completed) << c.situation;
    }
}

// The due time moves by one interval, from kAfternoon - 30 to kAfternoon - 20, so a late series
// works off its backlog and drops no frame. Counting the interval from the firing would give
// kAfternoon + 10 and push back the rest of the series.
TEST_F(TickTest, ADueFrameTakesItsCountsAndMovesTheGridOnFromTheDueTime)
{
    UseZone("UTC");
    // Due 30 s ago: the next due time follows the grid, not the firing.
    TimeLapseTickState state = Running(4, 2, kAfternoon - 30, 10);
    const TimeLapseTickResult result = DecideTick(state, kAfternoon, false, false);
    EXPECT_TRUE(result.fire);
    EXPECT_EQ(state.framesRemaining, 3);
    EXPECT_EQ(state.framesTaken, 3);
    EXPECT_EQ(state.nextShotTime, kAfternoon - 20);
    // Lateness is measured against the due time already moved on, so a frame fired 30 s late
    // reports 20 secs.
    EXPECT_EQ(Text(result.status), "14:05:09: Taking photo 3, 3 shots remaining, running 20 secs late - running");
}

TEST_F(TickTest, TheWidestLineFitsEveryLineATickWrites)
{
    UseZone("UTC");
    const wxString longest = LongestStatusLine();
    // After firing, 99999 frames remain, 100000 are taken and the next one was due 99989 s ago, so
    // the line carries large numbers in all three places.
    TimeLapseTickState state = Running(100000, 99999, kAfternoon - 99999);
    const TimeLapseTickResult result = DecideTick(state, kAfternoon, false, false);
    EXPECT_LE(result.status.length(), longest.length());
    // A start and an end in the last year a date can be chosen in.
    const time_t lastYear = Utc(9999, 12, 31, 23, 59, 59);
    // Some 251.6 billion seconds lie between kAfternoon and this end, so both countdowns are
    // twelve digits long.
    TimeLapseTickState farAhead = UntilEnd(lastYear, 0, lastYear - 1);
    const TimeLapseTickResult ahead = DecideTick(farAhead, kAfternoon, false, false);
    // Makes sure that the line measured next has the end countdown in it; a shorter form would
    // pass the length check without testing anything.
    EXPECT_NE(ahead.status.Find(" secs to end of sequence"), wxNOT_FOUND);
    EXPECT_LE(ahead.status.length(), longest.length());
}

// ---- Whole series, tick by tick ----------------------------------------------------

// A series at one tick a second; each fired frame's shot ends `shotSeconds`
// later, reported before that second's tick.
struct SeriesRun
{
    std::vector<int> fired;       // seconds after the start of the run
    std::vector<wxString> lines;  // one per tick
    // Stays -1 when the series does not complete by itself, as after Stop.
    int completedAt = -1;
};

struct SeriesCase
{
    const char* situation;
    int startAhead;     // start time after the first tick
    int interval;
    int frames;         // 0: end-time mode
    int endAfter;       // end-time mode: end time after the first tick
    // Must be at least 1. RunSeries looks for the end from the following second on, so a shot of 0
    // seconds would stay outstanding for the rest of the run.
    int shotSeconds;
    int stopAt;         // the Stop button at that tick, -1 for none
    // The run covers seconds 0 to ticks - 1: 25 ticks end at second 24, which is 14:05:33. At
    // least one tick is needed, because the test reads lines.back().
    int ticks;
    std::vector<int> fired;
    int completedAt;
    const char* lastLine;
};

// Plays the caller of DecideTick: it carries the state from tick to tick and works out whether a
// frame is still out, while the counting and completing are left to DecideTick. No run here holds
// firing back.
SeriesRun RunSeries(const SeriesCase& c, time_t t0)
{
    TimeLapseTickState state;
    state.running = true;
    state.interval = c.interval;
    state.nextShotTime = t0 + c.startAhead;
    // A count of 0 selects end-time mode. The counted cases have endAfter 0, so their end time is
    // the first tick itself; they run on because it is not looked at without this flag.
    state.useEndTime = c.frames == 0;
    state.endTime = t0 + c.endAfter;
    state.framesRemaining = c.frames;
    SeriesRun run;
    // -1 stands for no frame out. Seconds start at 0, so a real end cannot be mistaken for it.
    int frameEndsAt = -1;
    for (int second = 0; second < c.ticks; ++second)
    {
        // Comes before the tick, so a frame fired at 0 that lasts 12 s is gone at second 12 and
        // the next one can fire on that very tick, not on 13.
        if (frameEndsAt == second)
            frameEndsAt = -1;
        // Stop clears the flag and nothing else. In the case that stops at 2, the frame still ends
        // at 4, but no completion follows, and completedAt stays -1.
        if (second == c.stopAt)
            state.running = false;
        const TimeLapseTickResult result = DecideTick(state, t0 + second, frameEndsAt >= 0, false);
        if (result.fire)
        {
            run.fired.push_back(second);
            frameEndsAt = second + c.shotSeconds;
        }
        // A second completion would overwrite the first and fail the comparison, so this also
        // checks that a series completes once.
        if (result.completed)
            run.completedAt = second;
        run.lines.push_back(result.status);
    }
    return run;
}

using SeriesTest = TimeZoneTest;

// In the catch-up case frames are due at 0, 5, 10 and 15 but last 12 s, so they fire at 0, 12, 24
// and 36, when the one before has ended, and completion comes at 48. With the end time at 21, the
// frame fired at 20 is out until 23, and completion waits for it.
TEST_F(SeriesTest, FramesFireOnTheGridCatchUpAndComplete)
{
    const SeriesCase cases[] = {
        {"3 frames at 10 s", 0, 10, 3, 0, 2, -1, 25, {0, 10, 20}, 22,
         "14:05:33: Sequence stopped, 3 shots taken"},
        {"a start 120 s ahead", 120, 10, 1, 0, 1, -1, 123, {120}, 121,
         "14:07:11: Sequence stopped, 1 shots taken"},
        {"late frames catch up, none skipped", 0, 5, 4, 0, 12, -1, 50, {0, 12, 24, 36}, 48,
         "14:05:58: Sequence stopped, 4 shots taken"},
        {"end time reached", 0, 10, 0, 25, 1, -1, 27, {0, 10, 20}, 25,
         "14:05:35: Sequence stopped, 3 shots taken"},
        {"end time with a frame out waits for it", 0, 10, 0, 21, 3, -1, 25, {0, 10, 20}, 23,
         "14:05:33: Sequence stopped, 3 shots taken"},
        {"Stop with a frame out", 0, 10, 5, 0, 4, 2, 15, {0}, -1,
         "14:05:23: Sequence stopped, 1 shots taken"},
    };
    for (const SeriesCase& c : cases)
    {
        UseZone("UTC");
        const SeriesRun run = RunSeries(c, kAfternoon);
        EXPECT_EQ(run.fired, c.fired) << c.situation;
        EXPECT_EQ(run.completedAt, c.completedAt) << c.situation;
        EXPECT_EQ(Text(run.lines.back()), c.lastLine) << c.situation;
    }
}

TEST_F(SeriesTest, CountdownAndLatenessShowInTheLine)
{
    UseZone("UTC");
    // The expected values at the end of the row are not read here; RunSeries uses the inputs, and
    // the lines are checked by their second, which is also their index.
    const SeriesCase ahead = {"", 120, 10, 1, 0, 1, -1, 3, {}, -1, ""};
    const SeriesRun waiting = RunSeries(ahead, kAfternoon);
    EXPECT_EQ(Text(waiting.lines[0]), "14:05:09: 120 secs until next shot, 1 shots remaining - running");
    EXPECT_EQ(Text(waiting.lines[2]), "14:05:11: 118 secs until next shot, 1 shots remaining - running");

    // Frames are due at 0, 5, 10 and 15. At second 12 the second one fires and the third was due
    // at 10, so 2 secs late; at 24 the third fires and the fourth was due at 15, so 9 secs late.
    const SeriesCase slow = {"", 0, 5, 4, 0, 12, -1, 40, {}, -1, ""};
    const SeriesRun late = RunSeries(slow, kAfternoon);
    EXPECT_EQ(Text(late.lines[12]), "14:05:21: Taking photo 2, 2 shots remaining, running 2 secs late - running");
    EXPECT_EQ(Text(late.lines[24]), "14:05:33: Taking photo 3, 1 shots remaining, running 9 secs late - running");
}

// ---- Dates and times chosen in the dialog -------------------------------------------

using ChosenTimeTest = TimeZoneTest;

// On a change day, clock time is not midnight plus the hours. Berlin's midnight on 29 March 2026
// is 23:00 UTC the day before, and ten hours on the clock reads 11:00; the chosen 10:00 is 08:00
// UTC. The clock skips 2:30 that day, and the result, 01:30 UTC, reads 3:30.
TEST_F(ChosenTimeTest, WallClockTimeOfTheChosenDay)
{
    const struct
    {
        const char* situation;
        const char* zone;
        int year, month, day, hour, minute, second;
        // Written in UTC, so the expectation does not rest on the conversion being tested. The
        // 2040 rows lie beyond 2^31 seconds, a mark passed in January 2038.
        time_t expected;
    } cases[] = {
        {"winter", "Europe/Berlin", 2026, 3, 5, 10, 0, 0, Utc(2026, 3, 5, 9, 0, 0)},
        {"spring change day, after the change", "Europe/Berlin", 2026, 3, 29, 10, 0, 0, Utc(2026, 3, 29, 8, 0, 0)},
        {"spring change day, before the change", "Europe/Berlin", 2026, 3, 29, 1, 30, 0, Utc(2026, 3, 29, 0, 30, 0)},
        {"spring change day, a skipped time moves on", "Europe/Berlin", 2026, 3, 29, 2, 30, 0,
         Utc(2026, 3, 29, 1, 30, 0)},
        {"autumn change day, after the change", "Europe/Berlin", 2026, 10, 25, 10, 0, 0, Utc(2026, 10, 25, 9, 0, 0)},
        {"summer", "Europe/Berlin", 2026, 7, 1, 23, 59, 59, Utc(2026, 7, 1, 21, 59, 59)},
        {"2040", "Europe/Berlin", 2040, 6, 1, 12, 0, 0, Utc(2040, 6, 1, 10, 0, 0)},
        {"2040 in UTC", "UTC", 2040, 1, 1, 0, 0, 1, Utc(2040, 1, 1, 0, 0, 1)},
        {"New York", "America/New_York", 2026, 11, 1, 12, 0, 0, Utc(2026, 11, 1, 17, 0, 0)},
    };
    for (const auto& c : cases)
    {
        UseZone(c.zone);
        EXPECT_EQ(LocalDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), c.expected) << c.situation;
    }
}

TEST_F(ChosenTimeTest, LocalDayOfAMoment)
{
    UseZone("Europe/Berlin");
    // Half past eleven at night in UTC is 00:30 on 1 January in Berlin, so day, month and year all
    // roll over. Months count from 1, unlike tm_mon.
    const LocalDay lateEvening = LocalDayOf(Utc(2026, 12, 31, 23, 30, 0));
    EXPECT_EQ(lateEvening.year, 2027);
    EXPECT_EQ(lateEvening.month, 1);
    EXPECT_EQ(lateEvening.day, 1);
    const LocalDay far = LocalDayOf(Utc(2040, 2, 29, 12, 0, 0));
    EXPECT_EQ(far.year, 2040);
    EXPECT_EQ(far.month, 2);
    EXPECT_EQ(far.day, 29);
}

using StartCheckTest = TimeZoneTest;

// The end must be later than both now and the start; being equal is refused too. An end that has
// passed is reported ahead of a wrong order or a bulb length of 0.
TEST_F(StartCheckTest, EndTimesAndBulbLengthsStartRefuses)
{
    UseZone("Europe/Berlin");
    const time_t now = LocalDateTime(2026, 3, 29, 12, 0, 0);
    const time_t tonight = LocalDateTime(2026, 3, 29, 23, 0, 0);
    // An end at 01:00 with today's date is not taken as the next morning. It lies before the 23:00
    // start and also before now, 12:00, so the refusal is EndTimePassed.
    const time_t earlyToday = LocalDateTime(2026, 3, 29, 1, 0, 0);
    const time_t evening = LocalDateTime(2026, 3, 29, 22, 0, 0);
    const struct
    {
        const char* situation;
        bool useEndTime;
        // Rows that count frames give 0 as the end, which is not checked while useEndTime is
        // false.
        time_t start, end;
        bool bulbMode;
        // Matters in bulb mode only: a length of 0 passes outside it.
        int bulbSeconds;
        StartRefusal refusal;
    } cases[] = {
        {"frame count", false, now, 0, false, 0, StartRefusal::None},
        {"end ahead", true, now, evening, false, 0, StartRefusal::None},
        {"end one second ahead", true, now, now + 1, false, 0, StartRefusal::None},
        {"end this second", true, now, now, false, 0, StartRefusal::EndTimePassed},
        {"end one second past", true, now, now - 1, false, 0, StartRefusal::EndTimePassed},
        {"end before a later start", true, tonight, evening, false, 0, StartRefusal::EndNotAfterStart},
        {"end at the start", true, tonight, tonight, false, 0, StartRefusal::EndNotAfterStart},
        {"across midnight, both dates today", true, tonight, earlyToday, false, 0, StartRefusal::EndTimePassed},
        {"2040", true, now, LocalDateTime(2040, 1, 1, 0, 0, 0), false, 0, StartRefusal::None},
        {"bulb length 0", false, now, 0, true, 0, StartRefusal::BulbLengthZero},
        {"bulb length 1 s", false, now, 0, true, 1, StartRefusal::None},
        {"length 0 outside bulb mode", false, now, 0, false, 0, StartRefusal::None},
        {"end passed comes first", true, now, now - 5, true, 0, StartRefusal::EndTimePassed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckStart(c.useEndTime, c.start, c.end, now, c.bulbMode, c.bulbSeconds), c.refusal)
            << c.situation;

    EXPECT_EQ(Text(StartRefusalMessage(StartRefusal::EndTimePassed)), "ERROR: end time has already passed");
    EXPECT_EQ(Text(StartRefusalMessage(StartRefusal::EndNotAfterStart)), "ERROR: end time is not after the start time");
    EXPECT_EQ(Text(StartRefusalMessage(StartRefusal::BulbLengthZero)),
              "ERROR: BULB exposure duration must be at least 1 second");
    EXPECT_EQ(Text(StartRefusalMessage(StartRefusal::None)), "");
}

// ---- Bulb length --------------------------------------------------------------------

TEST(BulbLength, SplitIntoTheThreeChoicesAfterClamping)
{
    // Lengths are held to 0 through 86399 s, or 23:59:59, before the split, so 86400 does not come
    // out as 24 hours. Within the range, 3725 is 1 x 3600 + 2 x 60 + 5.
    const struct
    {
        int stored;
        int hours, minutes, seconds;
        int clamped;
    } cases[] = {
        {3725, 1, 2, 5, 3725}, {0, 0, 0, 0, 0},        {1, 0, 0, 1, 1},      {90, 0, 1, 30, 90},
        {86399, 23, 59, 59, 86399}, {86400, 23, 59, 59, 86399}, {500000, 23, 59, 59, 86399},
        {-1, 0, 0, 0, 0},      {-3725, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const BulbLength length = SplitBulbSeconds(c.stored);
        EXPECT_EQ(length.hours, c.hours) << c.stored;
        EXPECT_EQ(length.minutes, c.minutes) << c.stored;
        EXPECT_EQ(length.seconds, c.seconds) << c.stored;
        EXPECT_EQ(ClampBulbSeconds(c.stored), c.clamped) << c.stored;
        // Joining gives back the clamped length, not the stored one: 500000 returns as 86399 and
        // -3725 as 0.
        EXPECT_EQ(JoinBulbLength(length.hours, length.minutes, length.seconds), c.clamped) << c.stored;
    }
}

// ---- Reports that end one frame -------------------------------------------------------

TEST(FrameReports, RawPlusJpegCodes)
{
    // In this table the pairs have something set in bits 8 to 15 and the others have nothing
    // there. The bits above differ within both groups and do not change the answer.
    const struct
    {
        uint32_t code;
        bool pair;
    } cases[] = {
        {0x304, true},   {0x204, true},    {0x1000304, true}, {0x20304, true}, {0x5000304, true},
        {0x4, false},    {0x20004, false}, {0x10004, false},  {0x3, false},    {0x20002, false},
        {0x50003, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRawPlusJpeg(c.code), c.pair) << std::hex << c.code;
}

TEST(FrameReports, ByQualitySaveToAndBody)
{
    // Two reports need RAW+JPEG and either the computer as a target (storeImage 1 or 3) or, for
    // the card alone (2), a body that reports each card file. With both targets the card files add
    // nothing to the 2. An unreadable quality counts as one report, whatever rawPlusJpeg says.
    const struct
    {
        const char* situation;
        bool qualityKnown;
        bool rawPlusJpeg;
        int storeImage;
        bool eachCardFile;
        int reports;
    } cases[] = {
        {"JPEG to the computer", true, false, 1, false, 1},
        {"RAW+JPEG to the computer", true, true, 1, false, 2},
        {"RAW+JPEG to both", true, true, 3, false, 2},
        {"RAW+JPEG to both, card files reported", true, true, 3, true, 2},
        {"RAW+JPEG to the card, one job status", true, true, 2, false, 1},
        {"RAW+JPEG to the card, each card file reported", true, true, 2, true, 2},
        {"JPEG to the card, each card file reported", true, false, 2, true, 1},
        {"quality unreadable", false, true, 1, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportsPerFrame(c.qualityKnown, c.rawPlusJpeg, c.storeImage, c.eachCardFile), c.reports)
            << c.situation;
}

using CardFileBodiesTest = CameraOnStandInTest;

TEST_F(CardFileBodiesTest, BodiesThatReportEachCardFile)
{
    const struct
    {
        const char* body;
        bool eachFile;
    } cases[] = {
        {"Canon EOS-1D Mark III", true}, {"Canon EOS-1D Mark IV", true}, {"Canon EOS-1Ds Mark III", true},
        {"Canon EOS 50D", true},         {"Canon EOS 7D", true},         {"Canon EOS 40D", false},
        {"Canon EOS 5D Mark II", false}, {"Canon EOS 20D", false},
    };
    for (const auto& c : cases)
    {
        // One test connects several bodies in turn, so it restarts before each row.
        // ReportsEachCardFile takes what ConnectTo returns, so the body has to be connected first.
        Restart();
        EXPECT_EQ(ReportsEachCardFile(ConnectTo(c.body)), c.eachFile) << c.body;
    }
}

TEST(CardErrors, NoCardAndCardFullStopTheSeries)
{
    EXPECT_EQ(Text(CardErrorMessage(0x87)), "Error: no CF card");
    EXPECT_EQ(Text(CardErrorMessage(0x8D06)), "Error: no CF card");
    EXPECT_EQ(Text(CardErrorMessage(0x2A)), "Error: CF card full");
    // Near neighbours of the codes above: 0x8D01 and 0x8D share digits with 0x8D06, and 0x2B
    // follows 0x2A. The u suffix is needed on each, since a braced list in a range-for must have
    // one element type.
    for (uint32_t other : {0x1u, 0x8D01u, 0x8Du, 0x2Bu, 0u})
        EXPECT_EQ(Text(CardErrorMessage(other)), "") << std::hex << other;
}

}  // namespace
