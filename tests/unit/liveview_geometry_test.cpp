// The live-view window's mouse and wheel rules without a window: a point of
// the picture or the navigator to a zoom position, a drag to a pan, wheel
// notches to lens steps.
#include <gtest/gtest.h>

#include "liveview/LiveViewGeometry.h"

namespace {

// The EOS 450D's sensor.
const int kSw = 4272, kSh = 2848;

}  // namespace

TEST(LiveViewGeometry, APointOfThePictureCentresTheMagnifiedAreaOnIt)
{
    // A 600 x 400 landscape frame, or the same frame turned to portrait (266 x 400).
    const struct
    {
        int orientation;
        bool mirror;
        int mx, my;
        wxPoint zoom;
    } cases[] = {
        {0, false, 300, 200, {1709, 1140}},
        {0, false, 0, 0, {0, 0}},
        {0, false, 599, 399, {3418, 2279}},   // the upper bounds
        {0, true, 300, 200, {1709, 1140}},    // the centre maps to itself
        {0, true, 0, 200, {3418, 1140}},
        {4, false, 300, 200, {1709, 1140}},
        {4, true, 0, 200, {3418, 1140}},
        {3, false, 0, 0, {3418, 2279}},
        {3, true, 0, 0, {0, 2279}},
        {3, false, 300, 200, {1709, 1140}},
        {1, false, 133, 200, {1709, 1140}},
        {1, false, 0, 0, {3418, 0}},
        {1, true, 0, 0, {3418, 2279}},
        {2, false, 0, 0, {0, 2279}},
        {2, true, 0, 0, {0, 0}},
        {2, false, 133, 200, {1709, 1140}},
    };
    for (const auto& c : cases)
    {
        const bool portrait = c.orientation == 1 || c.orientation == 2;
        const PaneScale scale = PictureScale(portrait ? 266 : 600, 400, c.orientation);
        EXPECT_EQ(MouseToZoomPosition(c.mx, c.my, scale, kSw, kSh, c.orientation, c.mirror), c.zoom)
            << "orientation " << c.orientation << (c.mirror ? " mirrored" : "") << " at " << c.mx << "," << c.my;
    }
}

TEST(LiveViewGeometry, TheNavigatorsBandStandsForTheSensor)
{
    PaneScale scale;
    ASSERT_TRUE(NavigatorScale(100, 100, kSw, kSh, scale));
    EXPECT_EQ(scale.across, 100);
    EXPECT_EQ(scale.down, 66);
    EXPECT_EQ(scale.offset, 17);
    EXPECT_EQ(MouseToZoomPosition(50, 50, scale, kSw, kSh, 0, false), wxPoint(1709, 1140));
    EXPECT_EQ(MouseToZoomPosition(0, 17, scale, kSw, kSh, 0, false), wxPoint(0, 0));
    EXPECT_EQ(MouseToZoomPosition(99, 99, scale, kSw, kSh, 0, false), wxPoint(3418, 2279));
    // A band without height, or no sensor known yet: the press means nothing.
    EXPECT_FALSE(NavigatorScale(100, 1, kSw, kSh, scale));
    EXPECT_FALSE(NavigatorScale(100, 0, kSw, kSh, scale));
    EXPECT_FALSE(NavigatorScale(100, 100, 0, 0, scale));
}

TEST(LiveViewGeometry, ADragOfTheMagnifiedViewPansAgainstTheMouse)
{
    const wxPoint start(1709, 1140);
    const struct
    {
        const char* what;
        wxPoint start;
        int dx, dy;
        int orientation;
        bool mirror;
        bool twoPixels;
        int sw, sh;
        wxPoint zoom;
    } cases[] = {
        {"450D, 10 right", start, 10, 0, 0, false, true, kSw, kSh, {1689, 1140}},
        {"50D, 10 right", start, 10, 0, 0, false, false, 4752, 3168, {1699, 1140}},
        {"450D, 10 down", start, 0, 10, 0, false, true, kSw, kSh, {1709, 1120}},
        {"mirrored", start, 10, 0, 0, true, true, kSw, kSh, {1729, 1140}},
        {"portrait 1", start, 10, 0, 1, false, false, kSw, kSh, {1709, 1130}},
        {"portrait 2", start, 10, 0, 2, false, false, kSw, kSh, {1709, 1150}},
        {"inverted", start, 10, 5, 3, false, false, kSw, kSh, {1719, 1145}},
        // Turned views: right on the screen is down the sensor (1) or up it
        // (2), and down on the screen is along the sensor's width.
        {"portrait 1, right and down", start, 10, 4, 1, false, false, kSw, kSh, {1713, 1130}},
        {"portrait 2, right and down", start, 10, 4, 2, false, false, kSw, kSh, {1705, 1150}},
        {"portrait 1, 450D", start, 10, 4, 1, false, true, kSw, kSh, {1717, 1120}},
        {"portrait 2, up and left", start, -6, -8, 2, false, false, kSw, kSh, {1717, 1134}},
        // Mirrored, the screen's left and right swap before the turn.
        {"portrait 1 mirrored", start, 10, 4, 1, true, false, kSw, kSh, {1713, 1150}},
        {"portrait 2 mirrored", start, 10, 4, 2, true, false, kSw, kSh, {1705, 1130}},
        {"portrait 2 mirrored, 450D", start, 10, 4, 2, true, true, kSw, kSh, {1701, 1120}},
        {"inverted mirrored", start, 10, 4, 3, true, false, kSw, kSh, {1699, 1144}},
        {"past the left edge", {5, 5}, 10, 10, 0, false, true, kSw, kSh, {0, 0}},
        {"past the far edge", start, -3000, -3000, 0, false, true, kSw, kSh, {3418, 2279}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PanZoomPosition(c.start, c.dx, c.dy, c.orientation, c.mirror, c.twoPixels, c.sw, c.sh), c.zoom)
            << c.what;
}

TEST(LiveViewGeometry, OneWheelNotchIsOneSmallStep)
{
    const uint32_t near1 = 1, near2 = 2, near3 = 3, far1 = 0x8001, far2 = 0x8002, far3 = 0x8003;
    const struct
    {
        int notches;
        uint32_t command;
        int count;
    } cases[] = {
        {-11, near3, 1}, {-10, near2, 1}, {-7, near2, 1}, {-6, 0, 0}, {-5, 0, 0}, {-4, 0, 0},
        {-3, near1, 3},  {-2, near1, 2},  {-1, near1, 1}, {0, 0, 0},  {1, far1, 1}, {2, far1, 2},
        {3, far1, 3},    {4, 0, 0},       {5, 0, 0},      {6, 0, 0},  {7, far2, 1}, {10, far2, 1},
        {11, far3, 1},
    };
    for (const auto& c : cases)
    {
        const LensDrive drive = WheelLensDrive(c.notches);
        EXPECT_EQ(drive.count, c.count) << c.notches;
        if (c.count)
        {
            EXPECT_EQ(drive.command, c.command) << c.notches;
        }
    }
    // GTK reports one notch as a rotation of 120 over a delta of 120.
    EXPECT_EQ(WheelNotches(120, 120), 1);
    EXPECT_EQ(WheelNotches(-240, 120), -2);
    EXPECT_EQ(WheelNotches(60, 120), 0);   // half a notch of a fine wheel
    EXPECT_EQ(WheelNotches(120, 0), 0);
}
