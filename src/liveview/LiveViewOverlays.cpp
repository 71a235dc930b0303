/*
 * Computes and paints the live-view overlays straight into wxImage pixels, with no device context.
 * Small helpers plot pixels, lines and rectangles and drop whatever falls outside the image, so
 * the drawing functions above them may pass coordinates beyond its edges. The histogram turns
 * counts into pane coordinates and joins them with clipped lines; the navigator is laid out and
 * painted unturned, then rotated as a whole. Camera flags choose the sensor size and the
 * histogram's full scale, and nothing is remembered from one call to the next.
 */
#include "liveview/LiveViewOverlays.h"

#include "camera/Camera.h"
#include "camera/CameraDownload.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

const wxColour kEvfPaneBlue(0, 168, 185);
const wxColour kEvfHistogramGrid(0, 140, 160);
const wxColour kEvfLuminanceBars(90, 90, 90);
const wxColour kEvfRedCurve(255, 0, 0);
const wxColour kEvfGreenCurve(20, 255, 20);
const wxColour kEvfBlueCurve(0, 0, 255);

namespace {

// Scales a by b / c, cutting the fraction off: 900 * 1296 / 3888 gives 300. A zero divisor gives 0
// instead of a crash; the quotient has to fit an int.
int MulDiv(int64_t a, int64_t b, int64_t c)
{
    return c == 0 ? 0 : int(a * b / c);
}

void Plot(wxImage& image, int x, int y, const wxColour& colour)
{
    // SetRGB needs a pixel inside the image, so this test is what lets the line and outline code
    // run over the edges.
    if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight())
        image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
}

// A line as a device context draws it: from the first point up to, not
// including, the last.
void Line(wxImage& image, int x1, int y1, int x2, int y2, const wxColour& colour)
{
    // Bresenham's method with dy held negative, so one error term serves both directions. From
    // (0,0) to (3,1) it plots (0,0), (1,0) and (2,1). Equal ends draw nothing.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    while (x1 != x2 || y1 != y2)
    {
        Plot(image, x1, y1, colour);
        // Taken once for both tests, so a single pass can move in x and y together, which makes
        // the diagonal step.
        const int twice = 2 * error;
        if (twice >= dy)
        {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx)
        {
            error += dx;
            y1 += sy;
        }
    }
}

// The same line with ends that may lie far outside the image (a count far
// above full scale): cut where it leaves the image's rectangle widened by a
// pixel, so it keeps its slope and only the part that can show is walked.
void ClippedLine(wxImage& image, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const wxColour& colour)
{
    const int64_t left = -1, top = -1, right = image.GetWidth(), bottom = image.GetHeight();
    auto inside = [&](int64_t x, int64_t y) { return x >= left && x <= right && y >= top && y <= bottom; };
    if (inside(x1, y1) && inside(x2, y2))
    {
        Line(image, int(x1), int(y1), int(x2), int(y2), colour);
        return;
    }
    // Liang-Barsky clipping: the line is followed by t from 0 to 1, and each edge either raises
    // the t where it enters or lowers the t where it leaves. On a pane 100 high, a bar from y 100
    // to y -300 leaves at t = 101 / 400 and so ends at row -1.
    const double dx = double(x2 - x1), dy = double(y2 - y1);
    double enter = 0, leave = 1;
    const struct
    {
        double p, q;
    } edges[] = {
        {-dx, double(x1 - left)}, {dx, double(right - x1)}, {-dy, double(y1 - top)}, {dy, double(bottom - y1)}};
    for (const auto& edge : edges)
    {
        // The line runs parallel to this edge: wholly outside it nothing shows, otherwise the edge
        // sets no limit.
        if (edge.p == 0)
        {
            if (edge.q < 0)
                return;
            continue;
        }
        const double t = edge.q / edge.p;
        if (edge.p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    // It would leave before it enters, so it misses the rectangle.
    if (enter > leave)
        return;
    auto at = [&](double t, int64_t from, double delta) { return int(std::llround(double(from) + t * delta)); };
    // An end left where it was keeps its own pixel rule (the last one is not
    // drawn); a cut end lies on the widened edge, outside the image.
    const int ax = enter > 0 ? at(enter, x1, dx) : int(x1), ay = enter > 0 ? at(enter, y1, dy) : int(y1);
    const int bx = leave < 1 ? at(leave, x1, dx) : int(x2), by = leave < 1 ? at(leave, y1, dy) : int(y2);
    Line(image, ax, ay, bx, by, colour);
}

void Outline(wxImage& image, const wxRect& r, const wxColour& colour)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    // The last column and row belong to the rectangle: x 10 with width 5 covers 10 to 14.
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    for (int x = r.x; x <= right; ++x)
    {
        Plot(image, x, r.y, colour);
        Plot(image, x, bottom, colour);
    }
    for (int y = r.y; y <= bottom; ++y)
    {
        Plot(image, r.x, y, colour);
        Plot(image, right, y, colour);
    }
}

void Fill(wxImage& image, const wxRect& r, const wxColour& colour)
{
    const wxRect clipped = r.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    if (clipped.IsEmpty())
        return;
    image.SetRGB(clipped, colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

// The first flag that is set wins, and a body with none of them gets the last size. No size is
// zero, so callers can divide by it.
wxSize EvfSensorSize(const CCamera& camera)
{
    if (camera.m_is1DsMkIII)
        return wxSize(5616, 3744);
    if (camera.m_is450D)
        return wxSize(4272, 2848);
    if (camera.m_is500D)
        return wxSize(4752, 3168);
    if (camera.m_is550D)
        return wxSize(5184, 3456);
    if (camera.m_is50D)
        return wxSize(4752, 3168);
    if (camera.m_is7D)
        return wxSize(5184, 3456);
    if (camera.m_is5DMkII)
        return wxSize(5616, 3744);
    return wxSize(3888, 2592);
}

// Never 0. A smaller value makes the same counts stand taller.
uint32_t LiveHistogramFullScale(const CCamera& camera)
{
    if (camera.m_is450D || camera.m_is1000D)
        return 3328;
    if (camera.m_is500D || camera.m_is550D)
        return 6656;
    if (camera.m_is50D || camera.m_is7D || camera.m_is5DMkII)
        return 8192;
    return 36864;
}

int EvfRotation(int orientation)
{
    // The turn a download stamps; the camera's own way up is no turn here.
    return std::max(StampedRotation(orientation), 0);
}

// Width and height are those of the picture after its turn, while zoom stays in unturned sensor
// coordinates.
wxRect ZoomFrameRect(int width, int height, wxPoint zoom, wxSize sensor, int rotation, bool mirror)
{
    const int sw = sensor.GetWidth(), sh = sensor.GetHeight();
    const int fw = width / 5, fh = height / 5;
    int x = 0, y = 0;
    // Turned by 270, the sensor's x runs up the picture and its y runs across. On a 600 x 900
    // picture of a 3888 x 2592 sensor, zoom (1296, 864) gives x = 200 and y = 900 - 180 - 300 =
    // 420, with a frame of 120 x 180.
    switch (rotation)
    {
    case 270:
        x = MulDiv(width, zoom.y, sh);
        y = (height - fh) - MulDiv(height, zoom.x, sw);
        break;
    case 90:
        x = (width - fw) - MulDiv(width, zoom.y, sh);
        y = MulDiv(height, zoom.x, sw);
        break;
    case 180:
        x = (width - fw) - MulDiv(width, zoom.x, sw);
        y = (height - fh) - MulDiv(height, zoom.y, sh);
        break;
    default:
        x = MulDiv(width, zoom.x, sw);
        y = MulDiv(height, zoom.y, sh);
        break;
    }
    // Mirrored after the turn, so it flips the picture's own x: 200 becomes 600 - 200 - 120 = 280.
    if (mirror)
        x = width - x - fw;
    return wxRect(x, y, fw, fh);
}

void DrawZoomFrame(wxImage& picture, const wxRect& frame)
{
    Outline(picture, frame, *wxBLACK);
    Outline(picture, wxRect(frame.x - 1, frame.y - 1, frame.width + 2, frame.height + 2), *wxWHITE);
}

int LiveHistogramX(int level, int width)
{
    // Level 255 still falls inside the pane. On a pane narrower than 256 pixels several levels
    // share a column.
    return MulDiv(width, level, kLiveHistogramLevels);
}

int64_t LiveHistogramY(uint32_t count, int height, uint32_t fullScale)
{
    // Without a scale each count lies on the base line.
    if (fullScale == 0)
        return height;
    // Count 0 gives y = height, one row below the pane. At height 100 and full scale 8192, a count
    // of 4096 gives 50 and 32768 gives -300. The height is held at 0 or more because a negative
    // one would turn huge when made unsigned.
    return int64_t(height) - int64_t(uint64_t(count) * uint64_t(std::max(0, height)) / fullScale);
}

// Later layers cover earlier ones: background, grid, bars, then red, green and blue. The counts
// must hold 1024 entries, four for each level.
void DrawLiveHistogram(wxImage& pane, const uint32_t* counts, uint32_t fullScale, const LiveHistogramCurves& curves)
{
    const int w = pane.GetWidth(), h = pane.GetHeight();
    Fill(pane, wxRect(0, 0, w, h), kEvfPaneBlue);
    for (int k = 1; k <= 4; ++k)
        Line(pane, k * w / 5, 1, k * w / 5, h - 1, kEvfHistogramGrid);
    auto count = [&](int level, int channel) { return counts[size_t(level) * 4 + size_t(channel)]; };
    // Each bar runs upward from row h, which is clipped away, and stops short of its count's y.
    // For y 50 on a pane 100 high, rows 99 to 51 are painted; a zero count paints none.
    if (curves.intensity)
        for (int i = 0; i < kLiveHistogramLevels; ++i)
            ClippedLine(pane, LiveHistogramX(i, w), h, LiveHistogramX(i, w), LiveHistogramY(count(i, 0), h, fullScale),
                        kEvfLuminanceBars);
    const struct
    {
        bool shown;
        int channel;
        const wxColour& colour;
    } colourCurves[] = {
        {curves.red, 1, kEvfRedCurve}, {curves.green, 2, kEvfGreenCurve}, {curves.blue, 3, kEvfBlueCurve}};
    for (const auto& curve : colourCurves)
    {
        if (!curve.shown)
            continue;
        // Starts at 1 because each segment joins a level to the one before it. The end a segment
        // leaves out is the first pixel of the next.
        for (int i = 1; i < kLiveHistogramLevels; ++i)
            ClippedLine(pane, LiveHistogramX(i - 1, w), LiveHistogramY(count(i - 1, curve.channel), h, fullScale),
                        LiveHistogramX(i, w), LiveHistogramY(count(i, curve.channel), h, fullScale), curve.colour);
    }
}

NavigatorLayout ComputeNavigator(int width, int height, wxPoint zoom, wxSize sensor, int orientation, bool mirror)
{
    const int sw = sensor.GetWidth(), sh = sensor.GetHeight();
    NavigatorLayout layout;
    // The band keeps the sensor's proportions across the full width: a 150 x 150 pane and a 3888 x
    // 2592 sensor give a band 100 high starting at y 25.
    const int bandHeight = MulDiv(height, sh, sw);
    const int top = (height - bandHeight) / 2;
    layout.band = wxRect(0, top, width, bandHeight);
    const int w = width / 5 + 1, h = bandHeight / 5 + 1;
    int x = MulDiv(width, zoom.x, sw);
    const int yoff = MulDiv(bandHeight, zoom.y, sh);
    int y = top + yoff;
    if (mirror)
    {
        // The image is rotated after this. For the quarter turns the band's vertical becomes the
        // screen's horizontal, so mirroring has to flip y there and x otherwise. In the 150 x 150
        // pane, x 75 with a box 31 wide becomes 44.
        if (orientation == 1 || orientation == 2)
            y = top + bandHeight - h - yoff;
        else
            x = width - x - w;
    }
    layout.box = wxRect(x, y, w, h);
    return layout;
}

wxImage DrawNavigator(int width, int height, wxPoint zoom, wxSize sensor, int orientation, bool mirror)
{
    // Cleared to black on creation, which is what shows outside the band.
    wxImage image(std::max(1, width), std::max(1, height));
    const NavigatorLayout layout = ComputeNavigator(width, height, zoom, sensor, orientation, mirror);
    Fill(image, layout.band, kEvfPaneBlue);
    Outline(image, layout.band, *wxBLACK);
    Fill(image, layout.box, *wxWHITE);
    // Rotating last turns band and box together; false turns anticlockwise, matching the picture's
    // 270.
    switch (orientation)
    {
    case 1:
        return image.Rotate90(false);
    case 2:
        return image.Rotate90(true);
    case 3:
        return image.Rotate180();
    default:
        return image;
    }
}
