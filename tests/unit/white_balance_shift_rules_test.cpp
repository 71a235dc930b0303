// varlen-test: sanitize
// The white-balance-shift panel's rules: which shift a pixel of the 209-pixel
// panel stands for, where a shift is drawn, the colour field and the label.
#include <gtest/gtest.h>

#include "dialogs/WhiteBalanceShiftRules.h"

namespace {

const wxSize kPanel(kWbShiftPanelSize, kWbShiftPanelSize);

TEST(WhiteBalanceShiftPanel, CentreLiesAt105OnTheSquarePanel)
{
    EXPECT_EQ(WbShiftCentre(209), 105);
    EXPECT_EQ(WbShiftCentre(208), 104);
    EXPECT_EQ(WbShiftCentre(1), 1);
}

TEST(WhiteBalanceShiftPanel, PixelBelongsToTheNearestTickWithinNineSteps)
{
    const struct { int x; int y; int amberBlue; int greenMagenta; } cases[] = {
        {105, 105, 0, 0},
        {110, 105, 0, 0},     // five pixels right: still the centre tick
        {111, 105, 1, 0},     // six pixels right: amber 1
        {100, 105, 0, 0},
        {99, 105, -1, 0},     // blue 1
        {105, 94, 0, 1},      // green 1
        {105, 116, 0, -1},    // magenta 1
        {116, 105, 1, 0},     // 11 pixels: on tick 1
        {122, 105, 2, 0},     // 17 pixels: tick 2
        {204, 6, 9, 9},       // the outermost ticks
        {6, 204, -9, -9},
        {0, 0, -9, 9},        // first column and row: one step beyond, clamped
        {208, 208, 9, -9},
        {0, 105, -9, 0},
        {105, 0, 0, 9},
    };
    for (const auto& c : cases)
    {
        const WhiteBalanceShift shift = WbShiftAtPixel(wxPoint(c.x, c.y), kPanel);
        EXPECT_EQ(shift.amberBlue, c.amberBlue) << c.x << ", " << c.y;
        EXPECT_EQ(shift.greenMagenta, c.greenMagenta) << c.x << ", " << c.y;
    }
}

TEST(WhiteBalanceShiftPanel, ShiftIsDrawnOnItsTickCrossing)
{
    const struct { int amberBlue; int greenMagenta; int x; int y; } cases[] = {
        {0, 0, 105, 105}, {1, 0, 116, 105}, {0, 1, 105, 94}, {9, 9, 204, 6}, {-9, -9, 6, 204}, {3, -2, 138, 127},
    };
    for (const auto& c : cases)
    {
        WhiteBalanceShift shift;
        shift.amberBlue = c.amberBlue;
        shift.greenMagenta = c.greenMagenta;
        EXPECT_EQ(WbShiftPixel(shift, kPanel), wxPoint(c.x, c.y)) << c.amberBlue << ", " << c.greenMagenta;
        // And the crossing maps back to the same shift.
        EXPECT_EQ(WbShiftAtPixel(wxPoint(c.x, c.y), kPanel), shift);
    }
}

TEST(WhiteBalanceShiftPanel, OnlyPixelsOfThePanelCount)
{
    const struct { int x; int y; bool on; } cases[] = {
        {0, 0, true}, {208, 208, true}, {-1, 50, false}, {50, -1, false}, {209, 50, false}, {50, 209, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOnWbShiftPanel(wxPoint(c.x, c.y), kPanel), c.on) << c.x << ", " << c.y;
}

TEST(WhiteBalanceShiftPanel, FieldIsNeutralInTheMiddleAndTintedTowardsEachSide)
{
    const struct { int x; int y; unsigned char red; unsigned char green; unsigned char blue; } cases[] = {
        {104, 104, 202, 202, 202},  // the square at the centre
        {0, 104, 176, 202, 254},    // left edge: bluer
        {208, 104, 228, 202, 150},  // right edge: redder
        {104, 0, 176, 254, 202},    // top: greener
        {104, 208, 228, 150, 202},  // bottom: more magenta
    };
    for (const auto& c : cases)
    {
        const wxColour colour = WbShiftFieldColour(c.x, c.y, kPanel);
        EXPECT_EQ(colour.Red(), c.red) << c.x << ", " << c.y;
        EXPECT_EQ(colour.Green(), c.green) << c.x << ", " << c.y;
        EXPECT_EQ(colour.Blue(), c.blue) << c.x << ", " << c.y;
    }
}

TEST(WhiteBalanceShiftPanel, LabelNamesEachAxisThatIsShifted)
{
    const struct { int amberBlue; int greenMagenta; const char* label; } cases[] = {
        {0, 0, "WB Shift: none"},
        {3, -2, "WB Shift: amber+3, magenta+2"},
        {-1, 0, "WB Shift: blue+1"},
        {0, 4, "WB Shift: green+4"},
        {-9, 9, "WB Shift: blue+9, green+9"},
        {0, -9, "WB Shift: magenta+9"},
    };
    for (const auto& c : cases)
    {
        WhiteBalanceShift shift;
        shift.amberBlue = c.amberBlue;
        shift.greenMagenta = c.greenMagenta;
        EXPECT_EQ(WbShiftLabel(shift), c.label);
    }
}

}  // namespace
