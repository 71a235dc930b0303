#pragma once
// Pixel rules of the reviewed picture, apart from any window: which pixels
// flash as highlights, where the grid and its print-crop frame lie, and
// where the histogram view draws a bin. They work on wxImage and plain
// geometry, so they run without a display.

#include <wx/colour.h>
#include <wx/image.h>

#include <cstdint>
#include <vector>

// Flashing-highlight test of one pixel. Method 0 compares the pixel's
// luminance (0.299 R + 0.587 G + 0.114 B, truncated); any other method
// counts the pixel when one of its channels reaches the threshold.
bool IsHighlight(unsigned char red, unsigned char green, unsigned char blue, int method, int threshold);

// A copy of the picture with every highlight pixel black.
wxImage MakeHighlightTwin(const wxImage& picture, int method, int threshold);

struct GridSettings
{
    int horizontalDivisions = 9;  // columns
    int verticalDivisions = 9;    // rows
    bool displayCrop = false;
    int cropWidth = 10;           // print aspect ratio, width : height
    int cropHeight = 8;
};

// The part of a W x H picture the grid divides: the whole picture, or the
// print crop turned to the picture's orientation, centred and as large as
// fits. right = W - left and bottom = H - top.
struct GridArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
};

GridArea ComputeGridArea(int width, int height, const GridSettings& settings);

// One straight line from (x1, y1) to (x2, y2); its end point is not drawn,
// as with a device context's lines.
struct GridLine
{
    int x1;
    int y1;
    int x2;
    int y2;
};

// Column lines, crop borders left and right, row lines, crop borders top and
// bottom, in that order. A border is drawn only where the crop leaves a margin.
std::vector<GridLine> ComputeGridLines(int width, int height, const GridSettings& settings);

// Draws the lines (vertical or horizontal ones, one pixel wide) into the
// picture, clipped to it.
void DrawGridLines(wxImage& picture, const std::vector<GridLine>& lines, const wxColour& colour);

// Histogram view geometry for a W x H bitmap: where bin i (0..255) is drawn,
// and at what height a count is drawn when `maximum` fills the height.
int HistogramBinX(int bin, int width);
int HistogramCountY(uint32_t count, int height, uint32_t maximum);
