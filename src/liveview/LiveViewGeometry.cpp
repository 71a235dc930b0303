/*
 * Turns mouse points, drags and wheel notches into sensor positions or lens commands, keeping no
 * state between calls. A PaneScale filled by PictureScale or NavigatorScale goes into
 * MouseToZoomPosition, which undoes the picture's turn and mirroring. Both mouse conversions end
 * in ClampZoomPosition, so their results stay within its limits.
 */
#include "liveview/LiveViewGeometry.h"

#include "sdk/CameraSdk.h"

#include <algorithm>

namespace {

const uint32_t kNear1 = kEdsEvfDriveLens_Near1, kNear2 = kEdsEvfDriveLens_Near2, kNear3 = kEdsEvfDriveLens_Near3;
const uint32_t kFar1 = kEdsEvfDriveLens_Far1, kFar2 = kEdsEvfDriveLens_Far2, kFar3 = kEdsEvfDriveLens_Far3;

// a x b / c, the product in 64 bits, truncating toward zero.
int MulDiv(int64_t a, int64_t b, int64_t c)
{
    // A zero divisor gives 0, so an empty pane or bitmap cannot cause a division by zero.
    return c == 0 ? 0 : int(a * b / c);
}

}  // namespace

PaneScale PictureScale(int bitmapWidth, int bitmapHeight, int orientation)
{
    PaneScale scale;
    const bool portrait = orientation == 1 || orientation == 2;
    scale.across = portrait ? bitmapHeight : bitmapWidth;
    scale.down = portrait ? bitmapWidth : bitmapHeight;
    return scale;
}

bool NavigatorScale(int paneWidth, int paneHeight, int sensorWidth, int sensorHeight, PaneScale& scale)
{
    if (sensorWidth <= 0 || paneWidth <= 0)
        return false;
    // A 300 x 300 pane and a 5616 x 3744 sensor give a band 200 high at offset 50. On false, scale
    // is left untouched.
    const int band = MulDiv(paneHeight, sensorHeight, sensorWidth);
    if (band <= 0)
        return false;
    scale.across = paneWidth;
    scale.down = band;
    scale.offset = (paneHeight - band) / 2;
    return true;
}

wxPoint ClampZoomPosition(wxPoint position, int sensorWidth, int sensorHeight)
{
    position.x = std::max(0, std::min(position.x, sensorWidth - sensorWidth / 5));
    position.y = std::max(0, std::min(position.y, sensorHeight - sensorHeight / 5));
    return position;
}

wxPoint MouseToZoomPosition(int mx, int my, const PaneScale& scale, int sensorWidth, int sensorHeight,
                            int orientation, bool mirror)
{
    const int sw = sensorWidth, sh = sensorHeight;
    const int s = scale.across, t = scale.down, off = scale.offset;
    int zx = 0, zy = 0;
    switch (orientation)
    {
    case 1:
        zx = sw - MulDiv(sw, my, s);
        zy = MulDiv(mx - off, sh, t);
        // Mirroring swaps left and right on screen. In orientations 1 and 2 that direction is the
        // sensor's height, so zy is reversed here instead of zx.
        if (mirror)
            zy = sh - zy;
        break;
    case 2:
        zx = MulDiv(sw, my, s);
        zy = sh - MulDiv(mx - off, sh, t);
        if (mirror)
            zy = sh - zy;
        break;
    case 3:
        zx = sw - MulDiv(sw, mx, s);
        zy = sh - MulDiv(my - off, sh, t);
        if (mirror)
            zx = sw - zx;
        break;
    default:
        zx = MulDiv(sw, mx, s);
        zy = MulDiv(my - off, sh, t);
        if (mirror)
            zx = sw - zx;
        break;
    }
    // A tenth of the sensor leads from the centre of the fifth to its corner: on 5616 x 3744 the
    // point (2808, 1872) gives (2247, 1498).
    return ClampZoomPosition(wxPoint(zx - sw / 10, zy - sh / 10), sw, sh);
}

wxPoint PanZoomPosition(wxPoint start, int dx, int dy, int orientation, bool mirror, bool twoPixelsPerPixel,
                        int sensorWidth, int sensorHeight)
{
    // dx is still a screen distance here, so it must be reversed before the switch turns it into
    // sensor directions.
    if (mirror)
        dx = -dx;
    int ddx = dx, ddy = dy;
    switch (orientation)
    {
    case 1:
        ddx = -dy;
        ddy = dx;
        break;
    case 2:
        ddx = dy;
        ddy = -dx;
        break;
    case 3:
        ddx = -dx;
        ddy = -dy;
        break;
    default:
        break;
    }
    const int factor = twoPixelsPerPixel ? 2 : 1;
    return ClampZoomPosition(wxPoint(start.x - factor * ddx, start.y - factor * ddy), sensorWidth, sensorHeight);
}

LensDrive WheelLensDrive(int notches)
{
    // Up to 3 notches repeat the small step, 4 to 6 send nothing, 7 to 10 send one medium step and
    // more send one large step; negative turns do the same with the Near commands.
    const int v = notches;
    if (v < -10)
        return {kNear3, 1};
    if (v <= -7)
        return {kNear2, 1};
    if (v <= -4)
        return {};
    if (v < 0)
        return {kNear1, -v};
    if (v == 0)
        return {};
    if (v <= 3)
        return {kFar1, v};
    if (v <= 6)
        return {};
    if (v <= 10)
        return {kFar2, 1};
    return {kFar3, 1};
}

int WheelNotches(int rotation, int delta)
{
    // Truncates toward zero: a rotation of 180 with delta 120 is 1 notch, and the remainder is not
    // carried over.
    return delta == 0 ? 0 : rotation / delta;
}
