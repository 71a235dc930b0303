/*
 * Computes what is laid over a reviewed picture: blacked-out highlights, grid lines with a crop
 * frame, and histogram coordinates. ComputeGridArea fits the crop into the picture,
 * ComputeGridLines divides that area and adds the borders, and DrawGridLines paints such lines
 * into an image. The functions keep no state between calls.
 */
#include "mainwindow/ReviewOverlays.h"

#include <algorithm>

bool IsHighlight(unsigned char red, unsigned char green, unsigned char blue, int method, int threshold)
{
    if (method == 0)
    {
        // Truncation decides borderline pixels: 200, 100, 50 gives 59.8 + 58.7 + 5.7 = 124.2, so
        // 124, which reaches a threshold of 124 but not 125.
        const int luminance = static_cast<int>(0.299 * red + 0.587 * green + 0.114 * blue);
        return luminance >= threshold;
    }
    return red >= threshold || green >= threshold || blue >= threshold;
}

wxImage MakeHighlightTwin(const wxImage& picture, int method, int threshold)
{
    if (!picture.IsOk())
        return wxImage();
    // Plain assignment of a wxImage shares the pixel data, and writing through GetData would then
    // blacken the caller's picture too.
    wxImage twin = picture.Copy();
    unsigned char* pixel = twin.GetData();
    const size_t count = static_cast<size_t>(twin.GetWidth()) * static_cast<size_t>(twin.GetHeight());
    for (size_t i = 0; i < count; ++i, pixel += 3)
    {
        if (IsHighlight(pixel[0], pixel[1], pixel[2], method, threshold))
            pixel[0] = pixel[1] = pixel[2] = 0;
    }
    return twin;
}

GridArea ComputeGridArea(int width, int height, const GridSettings& settings)
{
    GridArea area;
    area.right = width;
    area.bottom = height;
    area.width = width;
    area.height = height;
    // A crop size of zero or less has no aspect ratio: the grid then covers
    // the whole picture, as without the crop.
    if (!settings.displayCrop || settings.cropWidth <= 0 || settings.cropHeight <= 0 || width <= 0 || height <= 0)
        return area;

    // Height over width, inverted when the crop lies the other way from the picture: 10 x 8 gives
    // 0.8, which becomes 1.25 for a picture 600 wide and 900 high. A square picture counts as
    // upright.
    double ratio = static_cast<double>(settings.cropHeight) / settings.cropWidth;
    if (height >= width && ratio < 1)
        ratio = 1 / ratio;
    else if (height < width && ratio > 1)
        ratio = 1 / ratio;
    // Tries the full width first and falls back to the full height: at 900 x 600 a ratio of 0.8
    // would need a height of 720, so the crop becomes 750 x 600.
    double cropWidth = width;
    double cropHeight = ratio * width;
    if (cropHeight > height)
    {
        cropWidth = height / ratio;
        cropHeight = height;
    }
    const int areaWidth = static_cast<int>(cropWidth + 0.5);
    const int areaHeight = static_cast<int>(cropHeight + 0.5);
    if (width > areaWidth || height > areaHeight)
    {
        // A 750 wide crop in 900 pixels gets left 75 and right 825. With an odd margin left is
        // rounded down, and right - left is then one more than the area's width.
        area.left = (width - areaWidth) / 2;
        area.top = (height - areaHeight) / 2;
        area.right = width - area.left;
        area.bottom = height - area.top;
        area.width = areaWidth;
        area.height = areaHeight;
    }
    return area;
}

std::vector<GridLine> ComputeGridLines(int width, int height, const GridSettings& settings)
{
    const GridArea area = ComputeGridArea(width, height, settings);
    std::vector<GridLine> lines;
    // More divisions than pixels only draw the same columns again: a stray
    // stored count cannot make millions of lines.
    const int columns = std::min(settings.horizontalDivisions, std::max(area.width, 1));
    // Starts at 1 because the area's outer edges are not division lines; a count of 1 or less
    // gives none. Multiplying before dividing keeps rounding from adding up: 100 pixels in 3
    // columns give offsets 33 and 66. The 64-bit product cannot overflow.
    for (int i = 1; i < columns; ++i)
    {
        const int x = area.left + static_cast<int>((static_cast<int64_t>(area.width) * i) / columns);
        lines.push_back({x, area.top, x, area.bottom});
    }
    if (area.left > 0)
        lines.push_back({area.left, area.top, area.left, area.bottom});
    if (area.right < width)
        lines.push_back({area.right, area.top, area.right, area.bottom});

    const int rows = std::min(settings.verticalDivisions, std::max(area.height, 1));
    for (int j = 1; j < rows; ++j)
    {
        const int y = area.top + static_cast<int>((static_cast<int64_t>(area.height) * j) / rows);
        lines.push_back({area.left, y, area.right, y});
    }
    if (area.top > 0)
        lines.push_back({area.left, area.top, area.right, area.top});
    if (area.bottom < height)
        lines.push_back({area.left, area.bottom, area.right, area.bottom});
    return lines;
}

void DrawGridLines(wxImage& picture, const std::vector<GridLine>& lines, const wxColour& colour)
{
    if (!picture.IsOk())
        return;
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const unsigned char r = colour.Red();
    const unsigned char g = colour.Green();
    const unsigned char b = colour.Blue();
    for (const GridLine& line : lines)
    {
        if (line.x1 == line.x2)
        {
            if (line.x1 < 0 || line.x1 >= width)
                continue;
            // The larger coordinate is the end left out, whichever way round the line is given.
            // The limits 0 and height keep SetRGB inside the picture.
            const int from = std::max(0, std::min(line.y1, line.y2));
            const int to = std::min(height, std::max(line.y1, line.y2));
            for (int y = from; y < to; ++y)
                picture.SetRGB(line.x1, y, r, g, b);
        }
        else if (line.y1 == line.y2)
        {
            if (line.y1 < 0 || line.y1 >= height)
                continue;
            const int from = std::max(0, std::min(line.x1, line.x2));
            const int to = std::min(width, std::max(line.x1, line.x2));
            for (int x = from; x < to; ++x)
                picture.SetRGB(x, line.y1, r, g, b);
        }
    }
}

int HistogramBinX(int bin, int width)
{
    // Spreads the bins over x = 1 to width - 2, leaving one pixel free on each side: at width 258,
    // bin 0 lands on 1 and bin 255 on 256.
    return 1 + ((width - 3) * bin) / 255;
}

int HistogramCountY(uint32_t count, int height, uint32_t maximum)
{
    // An empty histogram would divide by zero; it gets the baseline, the same as a count of 0.
    if (maximum == 0)
        return height;
    // y grows downwards: with height 100 and maximum 200, a count of 50 gives 75 and a count of
    // 200 gives 0. The product is taken in 64 bits, as large counts times the height can exceed
    // 32.
    const int64_t y = height - static_cast<int64_t>((static_cast<uint64_t>(count) * static_cast<uint64_t>(height)) / maximum);
    // A colour count above the maximum runs past the top edge; one pixel
    // above it is as cut off as any further.
    return static_cast<int>(std::max<int64_t>(y, -1));
}
