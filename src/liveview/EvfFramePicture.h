#pragma once
// One live-view frame made ready to show, apart from any window: decoded to
// the picture pane's size, turned, mirrored and greyed as the window says,
// with the grid and the zoom frame drawn in its pixels.

#include "mainwindow/ReviewOverlays.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <cstdint>

struct EvfFrameSettings
{
    int paneWidth = 0;
    int paneHeight = 0;
    int orientation = 0;          // the main window's OrientationSetting
    bool grey = false;
    bool mirror = false;
    bool magnified = false;       // the frame's zoom is not 1: no grid, no zoom frame
    bool grid = false;
    wxColour gridColour = *wxGREEN;
    GridSettings gridSettings;
    bool zoomFrame = false;
    wxPoint zoomPosition;
    wxSize sensor;
};

// Not IsOk() when the bytes are no decodable JPEG or the pane has no room.
wxImage MakeEvfFramePicture(const uint8_t* bytes, size_t length, const EvfFrameSettings& settings);
