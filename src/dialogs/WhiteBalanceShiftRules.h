#pragma once
// Geometry and texts of the image settings dialog's white-balance-shift
// panel, apart from any window: which shift a panel pixel stands for, where
// a shift is drawn, the colour field's pixels and the label. The dialog
// calls these; unit tests reach them directly.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// The camera's shift: positive amber and green, negative blue and magenta.
struct WhiteBalanceShift
{
    int amberBlue = 0;
    int greenMagenta = 0;

    bool operator==(const WhiteBalanceShift& other) const
    {
        return amberBlue == other.amberBlue && greenMagenta == other.greenMagenta;
    }
    bool operator!=(const WhiteBalanceShift& other) const { return !(*this == other); }
};

constexpr int kWbShiftPanelSize = 209;  // pixels, both ways
constexpr int kWbShiftStepPixels = 11;  // one step of shift
constexpr int kWbShiftLimit = 9;        // steps to each side the camera takes

// Centre of a panel extent: 105 for 209, not 104.
int WbShiftCentre(int extent);

// True when (x, y) lies on a width x height panel.
bool IsOnWbShiftPanel(const wxPoint& pixel, const wxSize& panel);

// The shift whose tick lies nearest to the pixel, each axis clamped to
// -9..9: the outermost column and row are one step beyond the last tick,
// and the camera takes no more than 9.
WhiteBalanceShift WbShiftAtPixel(const wxPoint& pixel, const wxSize& panel);

// Where a shift's tick crossing lies on the panel.
wxPoint WbShiftPixel(const WhiteBalanceShift& shift, const wxSize& panel);

// The colour field behind the axes, for the 2 x 2 square whose top-left
// corner is (x, y): bluer left, redder right, greener top, more magenta
// below, neutral grey in the middle.
wxColour WbShiftFieldColour(int x, int y, const wxSize& panel);

// "WB Shift: none", "WB Shift: amber+3, magenta+2", "WB Shift: blue+1", ...
wxString WbShiftLabel(const WhiteBalanceShift& shift);
