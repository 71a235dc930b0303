#pragma once
// Where the full-screen window paints: a picture centred on black, the
// screen artwork around the live-view inset, the countdown text and its
// band. Plain geometry, so the rules are tested without a display.
// Divisions truncate toward zero.

#include <wx/gdicmn.h>

#include <vector>

// A picture centred in the client area and the four black rectangles
// around it (above, below, left, right); empty ones are left out.
struct CentredPicture
{
    wxPoint at;
    std::vector<wxRect> blackBands;
};
CentredPicture CentrePicture(wxSize client, wxSize picture);

// With the inset showing: the parts of the screen image copied 1:1 from its
// top-left corner, leaving out the band the frames are drawn in and
// whatever lies beyond a small image.
std::vector<wxRect> ScreenImageAroundInset(wxSize client, wxSize image, wxSize inset);

// The inset's band is left alone by the text when the inset shows and its
// height lies inside the window.
bool InsetLeavesRoom(bool insetOn, int insetHeight, int clientHeight);

// The countdown text's top-left corner: centred, or with the inset two
// fifths down the free height below it.
wxPoint CountdownTextPosition(wxSize client, wxSize text, bool insetOn, int insetHeight);

// The band the countdown text is composed in: the client area below the
// inset (the whole area without one).
wxRect CountdownTextBand(wxSize client, bool insetOn, int insetHeight);

// The inset frame's rotation for the main window's orientation setting.
int InsetRotation(int orientationSetting);

// The inset's frame interval: the live-view setting, 50 ms at least.
int InsetIntervalMs(int liveViewIntervalMs);

// Where a frame is drawn: centred across the top.
wxPoint InsetPosition(wxSize client, wxSize frame);
