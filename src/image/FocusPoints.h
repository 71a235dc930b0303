#pragma once
// The camera's autofocus points over a decoded picture: one double-outlined
// box per AF point of the body's layout, red when the camera reports it in
// focus, black and grey otherwise, and on some bodies a grey circle around
// the centre. The layout is plain geometry (tests check it box by box);
// DrawFocusPoints only draws what it says.

#include <wx/string.h>

#include <cstdint>
#include <vector>

class Exif;
class wxBitmap;
class wxDC;

// What the overlay reads of a picture's metadata.
struct FocusPointInputs
{
    wxString model;
    uint32_t afPoints1 = 0;  // 7-point bodies (350D, 10D, 300D, 1000D)
    uint32_t afPoints2 = 0;  // 9-point bodies and the 7D
    uint32_t afPoints3 = 0;  // 5D
    uint32_t afPoints4 = 0;  // D30 and D60: which point was used
    unsigned char afPointMask[8] = {};  // 45-point bodies; bit k is bit k%8 of byte k/8

    static FocusPointInputs FromExif(const Exif& exif);
};

// One AF point in the frame as the camera framed it (before any turn):
// its centre and box size.
struct FocusPointBox
{
    int x;
    int y;
    int width;
    int height;
    bool inFocus;
};

struct FocusPointLayout
{
    int circleRadius = 0;  // 0: no centre circle
    std::vector<FocusPointBox> points;  // in drawing order
};

// The layout of the body named in `inputs` for a frame of frameWidth x
// frameHeight (the picture unturned); empty for bodies without a layout.
FocusPointLayout LayoutFocusPoints(const FocusPointInputs& inputs, int frameWidth, int frameHeight);

// An outline in the turned bitmap: the corners (left, top) and
// (left + across, top + down).
struct FocusOutline
{
    int left;
    int top;
    int across;
    int down;
};

// The outer outline of `point` in a bitmap turned by `rotation` (0, 90, 180,
// 270 clockwise); false for any other rotation. The inner outline lies one
// pixel inside: (left + 1, top + 1, across - 2, down - 2).
bool MapFocusPoint(const FocusPointBox& point, int frameWidth, int frameHeight, int rotation, FocusOutline* outer);

// Bounding box of the centre circle in the turned bitmap.
FocusOutline CentreCircleBox(int frameWidth, int frameHeight, int radius, int rotation);

// Draws the overlay into the bitmap (already turned by `rotation`). A null
// bitmap, an unknown body or an unexpected rotation draws nothing.
void DrawFocusPoints(wxBitmap* bitmap, const Exif& exif, int rotation);
// The same onto any device context showing a bitmap of that size.
void DrawFocusPoints(wxDC& dc, int bitmapWidth, int bitmapHeight, const FocusPointInputs& inputs, int rotation);
