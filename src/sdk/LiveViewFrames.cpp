/*
 * Draws a synthetic scene by arithmetic and packs it as a JPEG with its histogram. RenderEvfPixels
 * maps frame columns and rows into zoom space, colours the lattice, blurs it by the focus
 * distance, darkens it for the depth-of-field preview and stamps the counter and clock last. That
 * order keeps the counter sharp and bright enough for ReadFrameCounter. MakeEvfFrame takes the
 * histogram and the JPEG from the same pixels. The functions keep no state between calls, so a
 * frame depends on its EvfFrameInfo alone.
 */
#include "sdk/LiveViewFrames.h"

#include "sdk/SimulatedBody.h"
#include "sdk/builder/FileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sdksim {

namespace {

constexpr int kFrameQuality = 80;
constexpr int kMaxBlurRadius = 15;
// Counter strip and clock hand, drawn over the scene in frame pixels.
constexpr int kCounterBits = 16;
constexpr int kCounterBlock = 16;
constexpr int kCounterLeft = 8;
constexpr int kCounterTop = 8;
constexpr int kClockRadius = 28;

// Bodies that give zoom positions in another space than their image size.
const struct { const char* productName; int width; int height; } kZoomSpaces[] = {
    {"Canon EOS-1D Mark IV", 3888, 2592},
};

// One frame column or row looked up in the scene. Working these out once per axis leaves the pixel
// loop just to combine a column with a row.
struct Axis {
    int cell;          // lattice cell
    double inCell;     // 0..1 across the cell
    bool onLine;       // on a lattice line
    bool checker;      // fine checker phase
};

// Samples one axis of the view; origin and step are in zoom-space units. With a space of 3888 and
// 8 columns a cell is 486 wide and a line reaches 6.075 to either side of its border, about 3
// frame pixels in the whole view and 16 when magnified.
std::vector<Axis> AxisSamples(int pixels, double origin, double step, int space, int cells)
{
    const double cellSize = double(space) / cells;
    const double lineHalfWidth = space / 640.0;
    std::vector<Axis> samples(static_cast<size_t>(pixels));
    for (int i = 0; i < pixels; ++i) {
        // The half puts the sample at the middle of the frame pixel.
        const double s = origin + (i + 0.5) * step;
        Axis& a = samples[size_t(i)];
        // The clamp keeps the cell usable as an array index. A sample outside the space then lies
        // beyond its cell's edge and counts as on a line, so it comes out dark.
        a.cell = std::clamp(int(s / cellSize), 0, cells - 1);
        const double within = s - a.cell * cellSize;
        a.inCell = within / cellSize;
        a.onLine = within < lineHalfWidth || cellSize - within < lineHalfWidth;
        a.checker = (int64_t(s) / 8) % 2 == 0;
    }
    return samples;
}

uint8_t Clamp255(double v)
{
    return uint8_t(std::clamp(v, 0.0, 255.0));
}

// One box-blur pass along each row, with running sums; edges repeat.
void BlurRows(std::vector<uint8_t>& rgb, int width, int height, int radius)
{
    const int window = 2 * radius + 1;
    // Rounded down, so the result cannot pass 255: with radius 1 the scale is 21845 and a flat 255
    // comes out as 254.
    const int scale = (1 << 16) / window;   // a multiply in place of a divide
    // One entry more than the two margins need, because the last slide of the window reads index
    // width + 2 * radius.
    const int padded = width + 2 * radius + 1;
    std::vector<int> line(static_cast<size_t>(padded));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &rgb[size_t(y) * width * 3];
        for (int c = 0; c < 3; ++c) {
            // The row is copied with its margins first, since the blurred values are written back
            // in place.
            for (int i = 0; i < padded; ++i)
                line[size_t(i)] = row[size_t(std::clamp(i - radius, 0, width - 1)) * 3 + size_t(c)];
            int sum = 0;
            for (int i = 0; i < window; ++i)
                sum += line[size_t(i)];
            for (int x = 0; x < width; ++x) {
                row[size_t(x) * 3 + size_t(c)] = uint8_t((sum * scale) >> 16);
                sum += line[size_t(x + window)] - line[size_t(x)];
            }
        }
    }
}

// One box-blur pass down the columns, all columns at once row by row.
void BlurColumns(std::vector<uint8_t>& rgb, int width, int height, int radius)
{
    const int scale = (1 << 16) / (2 * radius + 1);
    const size_t stride = size_t(width) * 3;
    // Rows still needed by the window would be overwritten in rgb, so the sums read from a copy.
    const std::vector<uint8_t> source = rgb;
    auto row = [&](int y) { return &source[size_t(std::clamp(y, 0, height - 1)) * stride]; };
    std::vector<int> sum(stride, 0);
    // Starts with the window centred on row 0; rows above the frame repeat the first one.
    for (int y = -radius; y <= radius; ++y) {
        const uint8_t* r = row(y);
        for (size_t i = 0; i < stride; ++i)
            sum[i] += r[i];
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* out = &rgb[size_t(y) * stride];
        for (size_t i = 0; i < stride; ++i)
            out[i] = uint8_t((sum[i] * scale) >> 16);
        const uint8_t* entering = row(y + radius + 1);
        const uint8_t* leaving = row(y - radius);
        for (size_t i = 0; i < stride; ++i)
            sum[i] += entering[i] - leaving[i];
    }
}

void Blur(std::vector<uint8_t>& rgb, int width, int height, int radius)
{
    if (radius <= 0)
        return;
    // One box pass each way: cheap enough to serve frames at the camera's pace.
    BlurRows(rgb, width, height, radius);
    BlurColumns(rgb, width, height, radius);
}

void FillRect(std::vector<uint8_t>& rgb, int width, int height, int x0, int y0, int w, int h, uint8_t value)
{
    // Clipped at the four sides, so a rectangle may lie partly or wholly outside the frame.
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x)
            std::memset(&rgb[(size_t(y) * width + x) * 3], value, 3);
}

// What changes from frame to frame whatever the scene: a counter and a
// clock hand, so a stalled stream shows.
void DrawFrameMarks(std::vector<uint8_t>& rgb, int width, int height, uint64_t frameNumber)
{
    FillRect(rgb, width, height, kCounterLeft - 4, kCounterTop - 4, kCounterBits * kCounterBlock + 6,
             kCounterBlock + 6, 0);
    for (int bit = 0; bit < kCounterBits; ++bit) {
        // Most significant bit first: frame 5 lights blocks 13 and 15. Just the low 16 bits are
        // shown, so the strip starts again from 0 at frame 65536.
        const bool set = (frameNumber >> (kCounterBits - 1 - bit)) & 1;
        FillRect(rgb, width, height, kCounterLeft + bit * kCounterBlock, kCounterTop, kCounterBlock - 2,
                 kCounterBlock - 2, set ? 255 : 0);
    }
    const int cx = width - kClockRadius - 12, cy = height - kClockRadius - 12;
    for (int y = -kClockRadius; y <= kClockRadius; ++y)
        for (int x = -kClockRadius; x <= kClockRadius; ++x)
            if (x * x + y * y <= kClockRadius * kClockRadius)
                FillRect(rgb, width, height, cx + x, cy + y, 1, 1, 20);
    // A turn takes 60 frames; frame 15 points right. The cosine is subtracted below because y
    // grows downwards.
    const double angle = double(frameNumber % 60) * (2 * M_PI / 60);
    for (int r = 0; r < kClockRadius - 3; ++r)
        FillRect(rgb, width, height, cx + int(std::lround(r * std::sin(angle))) - 1,
                 cy - int(std::lround(r * std::cos(angle))) - 1, 3, 3, 255);
}

}  // namespace

void ZoomSpace(const Body& body, int& width, int& height)
{
    width = body.Profile().sensorWidth;
    height = body.Profile().sensorHeight;
    for (const auto& space : kZoomSpaces) {
        if (body.ProductName() == space.productName) {
            width = space.width;
            height = space.height;
        }
    }
}

EdsPoint ClampZoomPosition(int zoomSpaceWidth, int zoomSpaceHeight, EdsPoint position)
{
    // The position is the top-left corner of the magnified fifth: in a space 3888 wide x ends at
    // 3888 - 777 = 3111.
    position.x = std::clamp<EdsInt32>(position.x, 0, zoomSpaceWidth - zoomSpaceWidth / 5);
    position.y = std::clamp<EdsInt32>(position.y, 0, zoomSpaceHeight - zoomSpaceHeight / 5);
    return position;
}

void SceneCellColour(int column, int row, uint8_t rgb[3])
{
    // Red tells the column and green the row, so no two cells share a tint: the first cell is 40,
    // 40, 200 and the last 240, 220, 50.
    rgb[0] = uint8_t(40 + column * 200 / (kSceneColumns - 1));
    rgb[1] = uint8_t(40 + row * 180 / (kSceneRows - 1));
    rgb[2] = uint8_t(200 - (column + row) * 150 / (kSceneColumns + kSceneRows - 2));
}

int BlurRadius(int focusDistance, bool depthOfFieldPreview)
{
    // Stopped down, the depth of field is about three times deeper.
    const double distance = std::abs(focusDistance) / (depthOfFieldPreview ? 3.0 : 1.0);
    // Rounded to the nearest pixel: a distance of 12 gives radius 5, or 2 with the preview on.
    // From 37 without the preview the cap holds.
    return std::min(kMaxBlurRadius, int(distance * 0.4 + 0.5));
}

std::vector<uint8_t> RenderEvfPixels(const EvfFrameInfo& info)
{
    const int width = kEvfFrameWidth, height = kEvfFrameHeight;
    // At least 1, so an info left at its defaults does not lead to a division by zero.
    const int sw = std::max(1, info.zoomSpaceWidth), sh = std::max(1, info.zoomSpaceHeight);
    // Any zoom other than 1 shows a fifth of each side; the zoom position counts just then.
    const bool magnified = info.zoom != 1;
    const double viewWidth = magnified ? sw / 5.0 : sw, viewHeight = magnified ? sh / 5.0 : sh;
    const double originX = magnified ? info.zoomPosition.x : 0, originY = magnified ? info.zoomPosition.y : 0;
    const double step = viewWidth / width;
    const std::vector<Axis> columns = AxisSamples(width, originX, step, sw, kSceneColumns);
    const std::vector<Axis> rows = AxisSamples(height, originY, viewHeight / height, sh, kSceneRows);
    // The fine texture resolves only when a frame pixel covers less than a few
    // sensor pixels, as in the magnified view.
    const double detail = 50 * std::clamp(1 - step / 3, 0.0, 1.0);
    const double markRadius = 0.18;

    // Squared distances from the cell centres, in cell widths.
    std::vector<double> dx2(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        dx2[size_t(x)] = (columns[size_t(x)].inCell - 0.5) * (columns[size_t(x)].inCell - 0.5);
    // Vertical distances are scaled into cell widths, so the marks stay round although the cells
    // are not square.
    const double cellAspect = (double(sh) / kSceneRows) / (double(sw) / kSceneColumns);
    // Compared as squares, which spares a root per pixel; a ninth of the square is a third of the
    // radius.
    const double outer = markRadius * markRadius, inner = outer / 9;

    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const Axis& r = rows[size_t(y)];
        uint8_t* out = &rgb[size_t(y) * width * 3];
        if (r.onLine) {
            std::memset(out, 15, size_t(width) * 3);
            continue;
        }
        // The row's colours: per column cell, with the checker light or dark.
        uint8_t shaded[kSceneColumns][2][3];
        // Brightens from 0.8 at the top of a cell to 1.2 at its bottom.
        const double base = 0.8 + 0.4 * r.inCell;
        for (int cell = 0; cell < kSceneColumns; ++cell) {
            uint8_t tint[3];
            SceneCellColour(cell, r.cell, tint);
            for (int k = 0; k < 3; ++k) {
                shaded[cell][0][k] = Clamp255(tint[k] * (base - detail / 255));
                shaded[cell][1][k] = Clamp255(tint[k] * (base + detail / 255));
            }
        }
        const double dy = (r.inCell - 0.5) * cellAspect, dy2 = dy * dy;
        for (int x = 0; x < width; ++x, out += 3) {
            const Axis& c = columns[size_t(x)];
            if (c.onLine) {
                out[0] = out[1] = out[2] = 15;
                continue;
            }
            const double d2 = dx2[size_t(x)] + dy2;
            if (d2 < outer) {
                // The cell's mark: a white disc with a black centre.
                out[0] = out[1] = out[2] = d2 < inner ? 0 : 245;
                continue;
            }
            // Differing column and row phases pick the light shade, which makes the checkerboard.
            std::memcpy(out, shaded[c.cell][c.checker != r.checker ? 1 : 0], 3);
        }
    }
    Blur(rgb, width, height, BlurRadius(info.focusDistance, info.depthOfFieldPreview));
    if (info.depthOfFieldPreview)
        for (uint8_t& v : rgb)
            v = uint8_t(v * 3 / 5);
    // Must follow the blur and the darkening: at three fifths a white block would be 153, close to
    // the reader's threshold of 128.
    DrawFrameMarks(rgb, width, height, info.frameNumber);
    return rgb;
}

// The four counts of a level lie side by side, level 0 first, in the machine's byte order: 4096
// bytes in all.
std::vector<uint8_t> EvfHistogram(const std::vector<uint8_t>& rgb, int width, int height)
{
    std::vector<uint32_t> counts(256 * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
            // The weights add up to 1000, so the luminance stays within 0 to 255.
            const int luminance = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
            ++counts[size_t(luminance) * 4];
            ++counts[size_t(p[0]) * 4 + 1];
            ++counts[size_t(p[1]) * 4 + 2];
            ++counts[size_t(p[2]) * 4 + 3];
        }
    }
    std::vector<uint8_t> bytes(counts.size() * 4);
    std::memcpy(bytes.data(), counts.data(), bytes.size());
    return bytes;
}

EvfFrame MakeEvfFrame(const EvfFrameInfo& info)
{
    const std::vector<uint8_t> rgb = RenderEvfPixels(info);
    EvfFrame frame;
    frame.histogram = EvfHistogram(rgb, kEvfFrameWidth, kEvfFrameHeight);
    frame.jpeg = FileBuilder::EncodeJpeg(rgb, kEvfFrameWidth, kEvfFrameHeight, kFrameQuality);
    return frame;
}

// Samples one pixel near the middle of each block, the first at 15, 15, away from edges that JPEG
// compression smears. An image too small for the strip gives 0, as does a frame number whose low
// 16 bits are zero.
uint32_t ReadFrameCounter(const std::vector<uint8_t>& rgb, int width, int height)
{
    uint32_t counter = 0;
    const int y = kCounterTop + kCounterBlock / 2 - 1;
    for (int bit = 0; bit < kCounterBits; ++bit) {
        const int x = kCounterLeft + bit * kCounterBlock + kCounterBlock / 2 - 1;
        if (x >= width || y >= height)
            return 0;
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        counter = (counter << 1) | ((p[0] + p[1] + p[2]) / 3 > 128 ? 1u : 0u);
    }
    return counter;
}

}  // namespace sdksim
