#pragma once
// What the live-view window's mouse and wheel mean to the camera, apart from
// any window: a point of the picture or the navigator to the zoom position
// that centres the magnified area on it, a drag of the magnified view to a
// pan, and wheel notches to lens-drive steps. Integer arithmetic, each
// product formed in 64 bits before its division.

#include <wx/gdicmn.h>

#include <cstdint>

// How a pane's pixels stand for the sensor: S pixels across the sensor's
// width, T down its height, starting t pixels down (the navigator's band).
struct PaneScale
{
    int across = 0;   // S
    int down = 0;     // T
    int offset = 0;   // t
};

// The picture's scale: its bitmap turned back for portrait orientations
// (1 and 2), no offset.
PaneScale PictureScale(int bitmapWidth, int bitmapHeight, int orientation);
// The navigator's band for a pane of that client size; false when the band
// has no height (the press is ignored).
bool NavigatorScale(int paneWidth, int paneHeight, int sensorWidth, int sensorHeight, PaneScale& scale);

// The zoom position (top-left of the magnified fifth) centred on the sensor
// point under (mx, my), limited so the fifth stays on the sensor.
wxPoint MouseToZoomPosition(int mx, int my, const PaneScale& scale, int sensorWidth, int sensorHeight,
                            int orientation, bool mirror);

// Limits a zoom position to 0 .. sensor - sensor / 5 in each direction.
wxPoint ClampZoomPosition(wxPoint position, int sensorWidth, int sensorHeight);

// The zoom position after a drag of (dx, dy) picture pixels from where it
// started: the area moves against the mouse so the picture follows the
// hand, by two sensor pixels a pixel on bodies that say so.
wxPoint PanZoomPosition(wxPoint start, int dx, int dy, int orientation, bool mirror, bool twoPixelsPerPixel,
                        int sensorWidth, int sensorHeight);

// The lens drive a wheel turn asks for: `count` commands of `command`
// (0 count: nothing). One notch is one small step.
struct LensDrive
{
    uint32_t command = 0;
    int count = 0;
};
LensDrive WheelLensDrive(int notches);
// Notches of one wheel event: its rotation over its delta, 0 without delta.
int WheelNotches(int rotation, int delta);
