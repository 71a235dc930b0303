/*
 * Computes the full-screen window's layout as plain arithmetic on sizes, with no window or device
 * context. The inset sits at the top centre, artwork fills the strips beside and below it, and
 * countdown text takes the space left underneath.
 */
#include "photobooth/FullScreenGeometry.h"

#include <algorithm>

namespace {

void AddIfNotEmpty(std::vector<wxRect>& rects, const wxRect& rect)
{
    if (rect.width > 0 && rect.height > 0)
        rects.push_back(rect);
}

}  // namespace

// A picture of 1000 by 600 in a window of 1000 by 800 lands at (0, 100), with black bands 100 high
// above and below. The side bands have no width and are dropped. A picture larger than the window
// starts at 0, and its negative bands are dropped too.
CentredPicture CentrePicture(wxSize client, wxSize picture)
{
    CentredPicture placed;
    const int x = picture.x < client.x ? (client.x - picture.x) / 2 : 0;
    const int y = picture.y < client.y ? (client.y - picture.y) / 2 : 0;
    placed.at = wxPoint(x, y);
    AddIfNotEmpty(placed.blackBands, wxRect(x, 0, picture.x, y));
    AddIfNotEmpty(placed.blackBands, wxRect(x, y + picture.y, picture.x, client.y - y - picture.y));
    AddIfNotEmpty(placed.blackBands, wxRect(0, 0, x, client.y));
    AddIfNotEmpty(placed.blackBands, wxRect(x + picture.x, 0, client.x - x - picture.x, client.y));
    return placed;
}

std::vector<wxRect> ScreenImageAroundInset(wxSize client, wxSize image, wxSize inset)
{
    // Parts beyond a small image are left out: there is nothing to copy.
    const wxRect picture(wxPoint(0, 0), image);
    std::vector<wxRect> parts;
    if (inset.x < client.x)
    {
        // Window width 1000 and inset width 600 give strips 200 wide, at x = 0 and x = 800.
        const int side = (client.x - inset.x) / 2;
        AddIfNotEmpty(parts, wxRect(0, 0, side, inset.y).Intersect(picture));
        AddIfNotEmpty(parts, wxRect(inset.x + side, 0, side, inset.y).Intersect(picture));
    }
    AddIfNotEmpty(parts, wxRect(0, inset.y, image.x, image.y - inset.y).Intersect(picture));
    return parts;
}

// An inset as tall as the window counts as none, so the text then uses the whole window.
bool InsetLeavesRoom(bool insetOn, int insetHeight, int clientHeight)
{
    return insetOn && insetHeight > 0 && insetHeight < clientHeight;
}

wxPoint CountdownTextPosition(wxSize client, wxSize text, bool insetOn, int insetHeight)
{
    const int x = (client.x - text.x) / 2;
    // Two fifths of the free height go above the text: window 800, inset 400 and text 100 leave
    // 300, so y is 400 + 120 = 520.
    if (InsetLeavesRoom(insetOn, insetHeight, client.y))
        return wxPoint(x, insetHeight + (2 * (client.y - insetHeight - text.y)) / 5);
    return wxPoint(x, (client.y - text.y) / 2);
}

wxRect CountdownTextBand(wxSize client, bool insetOn, int insetHeight)
{
    const int top = InsetLeavesRoom(insetOn, insetHeight, client.y) ? insetHeight : 0;
    return wxRect(0, top, client.x, client.y - top);
}

int InsetRotation(int orientationSetting)
{
    switch (orientationSetting)
    {
    case 1: return 270;
    case 2: return 90;
    case 3: return 180;
    default: return 0;
    }
}

// A floor of 50 ms: 20 becomes 50, while 200 stays.
int InsetIntervalMs(int liveViewIntervalMs)
{
    return std::max(50, liveViewIntervalMs);
}

// Halves the spare width just as ScreenImageAroundInset does; the two must agree, or artwork and
// frame would overlap.
wxPoint InsetPosition(wxSize client, wxSize frame)
{
    return wxPoint((client.x - frame.x) / 2, 0);
}
