// varlen-test: sanitize
// Bulb clock and on-screen shutter rules: the clock texts, which ticks count
// and end an exposure, the shutter labels and what each mouse event asks for.
#include <gtest/gtest.h>

#include "mainwindow/BulbRules.h"

#include <iterator>
#include <vector>

namespace {

// Hours are neither padded nor wrapped at a day: 90061 seconds are 25 * 3600 + 60 + 1, so
// 25:01:01.
TEST(BulbClockText, HoursOnlyWhenThereAreSomeMinutesAlwaysTwoDigits)
{
    const struct { int seconds; const char* text; } cases[] = {
        {0, "00:00"},       {5, "00:05"},       {59, "00:59"},     {65, "01:05"},
        {600, "10:00"},     {3599, "59:59"},    {3600, "1:00:00"}, {3725, "1:02:05"},
        {36000, "10:00:00"}, {86399, "23:59:59"}, {90061, "25:01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSecs2HHMMSS(c.seconds), c.text) << c.seconds;
}

// With a set length both times use the clock form. Without one, which 0 and -1 both mean, seconds
// below 60 are written as a plain count, and 60 starts the clock form.
TEST(BulbClockText, LabelWithAndWithoutASetLength)
{
    const struct { int seconds; int duration; const char* text; } cases[] = {
        {5, 30, "Bulb exp: 00:05 of 00:30"},
        {65, 3725, "Bulb exp: 01:05 of 1:02:05"},
        {5, 0, "Bulb exposure: 5 secs"},
        {59, 0, "Bulb exposure: 59 secs"},
        {60, 0, "Bulb exposure: 01:00"},
        {65, 0, "Bulb exposure: 01:05"},
        {3725, -1, "Bulb exposure: 1:02:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BulbClockText(c.seconds, c.duration), c.text) << c.seconds << " of " << c.duration;
}

// One tick as the window sees it, and what it should make of it.
struct Tick
{
    int seconds;
    int duration;
    bool running;
    // Seconds by the wall clock since the release command, which may lag behind the camera's count
    // or be negative.
    time_t sinceRelease;
    bool processed;
    bool endExposure;
};

// The memory carries over from one tick to the next, so the order of the list is part of the case.
void RunTicks(BulbTickMemory& memory, const std::vector<Tick>& ticks)
{
    for (size_t i = 0; i < ticks.size(); ++i)
    {
        const Tick& t = ticks[i];
        const BulbTickVerdict verdict = JudgeBulbTick(memory, t.seconds, t.duration, t.running, t.sinceRelease);
        EXPECT_EQ(verdict.processed, t.processed) << "tick " << i << " at " << t.seconds << " s";
        EXPECT_EQ(verdict.endExposure, t.endExposure) << "tick " << i << " at " << t.seconds << " s";
    }
}

// The jump from 3 to 3600 is not counted, but it is remembered, so 3601 follows on. A length of 0
// from the start sets no end.
TEST(BulbTick, UntimedExposureIsShownAndNeverEnded)
{
    BulbTickMemory memory;
    RunTicks(memory, {
        {1, 0, true, 1, true, false},
        {2, 0, true, 2, true, false},
        {3, 0, true, 3, true, false},
        {3600, 0, true, 3600, false, false},
        {3601, 0, true, 3601, true, false},
    });
}

TEST(BulbTick, OnlyATickThatFollowsOnCounts)
{
    BulbTickMemory memory;
    // Ticks that do not count still become the previous time; otherwise 2 would be compared with
    // the stale 30 and refused as well.
    memory.prevBulbTime = 30;  // the last tick of an earlier exposure
    RunTicks(memory, {
        {1, 0, true, 1, false, false},  // recorded only
        {2, 0, true, 2, true, false},
        {2, 0, true, 2, false, false},  // repeated
        {4, 0, true, 4, false, false},  // skipped one
        {5, 0, true, 5, true, false},
    });
    EXPECT_EQ(memory.prevBulbTime, 5);
}

// Both clocks must reach the length. In the late exposure the camera's count is 3 at the third
// tick, but the wall clock is at 1, so the end comes at the fifth, when it reads 3.
TEST(BulbTick, TimedExposureEndsOnceCameraCountAndWallClockReachTheLength)
{
    BulbTickMemory memory;
    RunTicks(memory, {
        {1, 3, true, 1, true, false},
        {2, 3, true, 2, true, false},
        {3, 3, true, 3, true, true},
    });

    // The release command came two seconds after the camera started counting.
    BulbTickMemory late;
    RunTicks(late, {
        {1, 3, true, 0, true, false},
        {2, 3, true, 0, true, false},
        {3, 3, true, 1, true, false},
        {4, 3, true, 2, true, false},
        {5, 3, true, 3, true, true},
    });

    // A skipped tick at the length is not counted; the next one ends it.
    BulbTickMemory skipping;
    RunTicks(skipping, {
        {1, 3, true, 1, true, false},
        {2, 3, true, 2, true, false},
        {4, 3, true, 4, false, false},
        {5, 3, true, 5, true, true},
    });
}

// Ticks still count here, yet even 2 of 2 seconds with 5 on the wall clock asks for no end.
TEST(BulbTick, NothingEndsWithoutARunningExposure)
{
    BulbTickMemory memory;
    RunTicks(memory, {
        {1, 2, false, 5, true, false},
        {2, 2, false, 5, true, false},
        {3, 0, false, 5, true, false},
    });
}

// prevTime holds the length seen at an earlier tick. At the second tick it is 30 and the length 0,
// which ends the exposure; then it becomes 0 itself, so the third tick is untimed.
TEST(BulbTick, LengthGoneToZeroEndsAtOnceButOnlyAfterAPositiveOne)
{
    BulbTickMemory memory;
    RunTicks(memory, {
        {1, 30, true, 1, true, false},
        {2, 0, true, 2, true, true},   // the length went from 30 to 0
        {3, 0, true, 3, true, false},  // and is 0 since: untimed
    });
    EXPECT_EQ(memory.prevTime, 0);

    // A later exposure after a timed one, with the length now 0: ended at its
    // first counted tick, as the set length is remembered across exposures.
    BulbTickMemory later;
    // Zero lets tick 1 follow on; after another value it would be passed over and end nothing.
    later.prevBulbTime = 0;
    later.prevTime = 30;
    RunTicks(later, {{1, 0, true, 1, true, true}});
}

// A clock set back gives negative times, which have to compare as signed: the camera's count
// reaches the length of 1, but -5 does not.
TEST(BulbTick, ReleaseTimeInTheFutureNeverEndsATimedExposure)
{
    BulbTickMemory memory;
    RunTicks(memory, {
        {1, 1, true, -5, true, false},
        {2, 1, true, -4, true, false},
    });
}

// The whole value is compared, not single bits: 0x20001 contains the half-press value and still
// has no label, nor has 0x10000 without a press.
TEST(ShutterLabels, EachStateHasItsLabelOthersNone)
{
    const struct { unsigned long state; const char* label; } cases[] = {
        {0, "Shutter Release: OFF"},
        {1, "Shutter Release: Half-Pressed"},
        {3, "Shutter Release: Pressed"},
        {0x10001, "Shutter: Half-Pressed (non-AF)"},
        {0x10003, "Shutter: Pressed (non-AF)"},
        {2, ""},
        {0x10000, ""},
        {0x20001, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShutterStateLabel(c.state), c.label) << std::hex << c.state;
}

// Manual focus adds 0x10000 to the state. Letting the button up goes back to half-pressed, 3 to 1,
// not to off, and moving without the button asks for the same state. Moving with it down sends
// nothing, so the full press lasts.
TEST(ShutterMouseRules, EventsMapToCaptureAndStates)
{
    const struct {
        ShutterMouse kind;
        bool buttonDown;
        bool manualFocus;
        bool capture, release, send;
        unsigned long state;
    } cases[] = {
        {ShutterMouse::LeftDown, true, false, true, false, true, 3},
        {ShutterMouse::LeftDown, true, true, true, false, true, 0x10003},
        {ShutterMouse::LeftUp, false, false, false, true, true, 1},
        {ShutterMouse::LeftUp, false, true, false, true, true, 0x10001},
        {ShutterMouse::Motion, false, false, false, false, true, 1},
        {ShutterMouse::Motion, false, true, false, false, true, 0x10001},
        {ShutterMouse::Motion, true, false, false, false, false, 0},
        {ShutterMouse::Other, false, false, false, false, false, 0},
        {ShutterMouse::Other, true, true, false, false, false, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        const ShutterMouseAction action = ShutterActionFor(c.kind, c.buttonDown, c.manualFocus);
        EXPECT_EQ(action.captureMouse, c.capture) << "case " << i;
        EXPECT_EQ(action.releaseMouse, c.release) << "case " << i;
        EXPECT_EQ(action.send, c.send) << "case " << i;
        // Where nothing is sent the state has no meaning, so the 0 in those rows is not compared.
        if (c.send)
        {
            EXPECT_EQ(action.state, c.state) << "case " << i;
        }
    }
}

// A half press counts as holding, and so does a press with the non-AF bit; without a camera even a
// full press needs nothing.
TEST(ShutterMouseRules, LettingGoOnlyWithACameraHoldingTheShutter)
{
    EXPECT_FALSE(ShutterNeedsLettingGo(false, 3));
    EXPECT_FALSE(ShutterNeedsLettingGo(true, 0));
    EXPECT_TRUE(ShutterNeedsLettingGo(true, 1));
    EXPECT_TRUE(ShutterNeedsLettingGo(true, 0x10003));
}

}  // namespace
