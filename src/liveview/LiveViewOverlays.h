#pragma once
// What the live-view window draws over and beside each frame, in pixels and
// apart from any window: the frame of the area the camera's 5x magnification
// shows, the live histogram from the camera's own counts, and the zoom
// navigator turned like the picture. The grid is the review's
// (ReviewOverlays.h). Products are formed in 64 bits before their division.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>

class CCamera;

// Sensor size of the body (zoom coordinates are in this space).
wxSize EvfSensorSize(const CCamera& camera);
// The live-histogram count drawn at full height for the body.
uint32_t LiveHistogramFullScale(const CCamera& camera);

// The picture's clockwise turn for the main window's orientation setting:
// 1 gives 270, 2 gives 90, 3 gives 180, 0 and 4 none.
int EvfRotation(int orientation);

// The frame of the magnified fifth on a W x H picture turned by `rotation`.
wxRect ZoomFrameRect(int width, int height, wxPoint zoomPosition, wxSize sensor, int rotation, bool mirror);
// A black outline on the rectangle and a white one a pixel outside it, clipped.
void DrawZoomFrame(wxImage& picture, const wxRect& frame);

// The camera's live-view histogram record: 256 levels of four counts,
// luminance, red, green, blue.
constexpr int kLiveHistogramLevels = 256;
struct LiveHistogramCurves
{
    bool intensity = true;
    bool red = true;
    bool green = true;
    bool blue = true;
};
// x of level i on a pane `width` wide.
int LiveHistogramX(int level, int width);
// y of a count on a pane `height` high; a count above full scale lies above
// the pane, as far as its count says (64 bits: far above with a small full
// scale and a tall pane).
int64_t LiveHistogramY(uint32_t count, int height, uint32_t fullScale);
// Background, grid, luminance bars and colour curves into `pane`, clipped to
// it: a segment to a point above the pane keeps its slope up to the edge.
void DrawLiveHistogram(wxImage& pane, const uint32_t* counts, uint32_t fullScale, const LiveHistogramCurves& curves);

// The navigator before it is turned: the sensor's outline as a band across
// the pane and the box of the magnified area.
struct NavigatorLayout
{
    wxRect band;
    wxRect box;
};
NavigatorLayout ComputeNavigator(int width, int height, wxPoint zoomPosition, wxSize sensor, int orientation,
                                 bool mirror);
// The navigator's picture for a pane of that size, turned like the picture.
wxImage DrawNavigator(int width, int height, wxPoint zoomPosition, wxSize sensor, int orientation, bool mirror);

// Colours of the overlays.
extern const wxColour kEvfPaneBlue;          // histogram background, navigator band
extern const wxColour kEvfHistogramGrid;
extern const wxColour kEvfLuminanceBars;
extern const wxColour kEvfRedCurve;
extern const wxColour kEvfGreenCurve;
extern const wxColour kEvfBlueCurve;
