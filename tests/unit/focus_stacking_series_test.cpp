// The counting of a focus-stacking series: shots fired after every fifth
// frame drawn since the last, then "Finished"; stopped by the user or by
// the camera going.
#include <gtest/gtest.h>

#include "liveview/FocusStackingSeries.h"

#include <string>
#include <vector>

namespace {

using Step = FocusStackingSeries::Step;

// What each of `frames` drawn frames brought, in letters: '.' nothing,
// 'S' step and shot, 'F' finished, 'C' camera gone.
std::string Frames(FocusStackingSeries& series, int frames, bool connected = true)
{
    std::string steps;
    for (int i = 0; i < frames; ++i)
    {
        switch (series.FrameDrawn(connected))
        {
        case Step::Nothing:
            steps += '.';
            break;
        case Step::NextShot:
            steps += 'S';
            break;
        case Step::Finished:
            steps += 'F';
            break;
        case Step::CameraGone:
            steps += 'C';
            break;
        }
    }
    return steps;
}

}  // namespace

TEST(FocusStackingSeries, ShotsFollowEveryFifthFrameAndTheSeriesFinishes)
{
    const struct
    {
        int shots;
        int frames;
        std::string steps;
    } cases[] = {
        {2, 8, "....SF.."},
        {3, 12, "....S....SF."},
    };
    for (const auto& c : cases)
    {
        FocusStackingSeries series;
        EXPECT_FALSE(series.Running());
        series.Start(c.shots);
        EXPECT_EQ(series.ShotNumber(c.shots), 1);
        EXPECT_EQ(Frames(series, c.frames), c.steps) << c.shots;
        EXPECT_FALSE(series.Running());
    }
}

TEST(FocusStackingSeries, StopEndsItAndNoFrameMovesItOn)
{
    FocusStackingSeries series;
    series.Start(4);
    EXPECT_EQ(Frames(series, 5), "....S");
    EXPECT_EQ(series.ShotNumber(4), 2);
    // The spin control changed meanwhile: the count shown follows it.
    EXPECT_EQ(series.ShotNumber(6), 4);
    series.Stop();
    EXPECT_FALSE(series.Running());
    EXPECT_EQ(Frames(series, 10), "..........");
}

TEST(FocusStackingSeries, ACameraGoneIsToldOnceThenTheSeriesFinishes)
{
    FocusStackingSeries series;
    series.Start(5);
    EXPECT_EQ(Frames(series, 2), "..");
    EXPECT_EQ(Frames(series, 1, false), "C");
    EXPECT_EQ(Frames(series, 2), "F.");
    // Without a series, a missing camera changes nothing.
    EXPECT_EQ(Frames(series, 2, false), "..");

    series.Start(3);
    series.CameraLost();
    EXPECT_EQ(Frames(series, 1), "F");
}
