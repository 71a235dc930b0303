/*
 * Converts between panel pixels and white balance shifts, and supplies the field's colours and the
 * label. Both directions measure from WbShiftCentre in steps of kWbShiftStepPixels, so a shift
 * drawn by WbShiftPixel is found again by WbShiftAtPixel.
 */
#include "dialogs/WhiteBalanceShiftRules.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Offsets 0..5 from the centre belong to tick 0, 6..16 to tick 1, and so on;
// the step is odd, so there is never a tie.
int NearestTick(int offset)
{
    // Rounding works on the distance without its sign, which keeps both sides alike: 17 gives (17
    // + 5) / 11 = 2, and -17 gives -2.
    const int steps = (std::abs(offset) + kWbShiftStepPixels / 2) / kWbShiftStepPixels;
    return offset < 0 ? -steps : steps;
}

int ClampToLimit(int steps)
{
    // On a 209-pixel panel, pixel 0 is 105 from the centre, which makes 10 steps and is cut to 9.
    return std::max(-kWbShiftLimit, std::min(kWbShiftLimit, steps));
}

}  // namespace

int WbShiftCentre(int extent)
{
    return (extent + 1) / 2;
}

bool IsOnWbShiftPanel(const wxPoint& pixel, const wxSize& panel)
{
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < panel.x && pixel.y < panel.y;
}

WhiteBalanceShift WbShiftAtPixel(const wxPoint& pixel, const wxSize& panel)
{
    WhiteBalanceShift shift;
    shift.amberBlue = ClampToLimit(NearestTick(pixel.x - WbShiftCentre(panel.x)));
    // The operands are swapped against the line above because y grows downwards while green, the
    // positive side, is at the top.
    shift.greenMagenta = ClampToLimit(NearestTick(WbShiftCentre(panel.y) - pixel.y));
    return shift;
}

wxPoint WbShiftPixel(const WhiteBalanceShift& shift, const wxSize& panel)
{
    return wxPoint(WbShiftCentre(panel.x) + kWbShiftStepPixels * shift.amberBlue,
                   WbShiftCentre(panel.y) - kWbShiftStepPixels * shift.greenMagenta);
}

wxColour WbShiftFieldColour(int x, int y, const wxSize& panel)
{
    // At (105, 105) on a 209-pixel panel all three channels come to 202, the grey of the middle.
    const int red = (150 + (x + y) / 4) % 256;
    const int green = (150 + (panel.y - y) / 2) % 256;
    const int blue = (150 + (panel.x - x) / 2) % 256;
    return wxColour(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                    static_cast<unsigned char>(blue));
}

wxString WbShiftLabel(const WhiteBalanceShift& shift)
{
    wxString label = _("WB Shift: ");
    if (shift.amberBlue == 0 && shift.greenMagenta == 0)
        label += _("none");
    if (shift.amberBlue > 0)
        label += wxString::Format(_("amber+%d"), shift.amberBlue);
    else if (shift.amberBlue < 0)
        label += wxString::Format(_("blue+%d"), -shift.amberBlue);
    if (shift.amberBlue != 0 && shift.greenMagenta != 0)
        label += _(", ");
    if (shift.greenMagenta > 0)
        label += wxString::Format(_("green+%d"), shift.greenMagenta);
    else if (shift.greenMagenta < 0)
        label += wxString::Format(_("magenta+%d"), -shift.greenMagenta);
    return label;
}
