/*
 * Computes a page's layout in integer pixels. LayOutPage takes the artwork's sizes off the page,
 * lists the artwork copies in drawing order and divides what is left into cells, each with a box
 * that is the cell less the border. The other functions work from that grid for each shot: whether
 * it turns, how large to decode it, what to crop and where its copies go. Nothing is stored
 * between calls.
 */
#include "photobooth/PageGeometry.h"

#include <algorithm>

bool PageGrid::HasRoom() const
{
    return rows >= 1 && cols >= 1 && availW > 0 && availH > 0 && boxW > 0 && boxH > 0;
}

namespace {

bool Present(const wxSize& size)
{
    return size.x > 0 && size.y > 0;
}

// A header or footer: centred, or its leftmost `width` pixels at x 0 when
// it is wider than the page.
ArtworkCopy Band(ArtworkPiece piece, const wxSize& size, int width, int y)
{
    // A narrower band keeps its own width; the page shows at its sides.
    if (size.x <= width)
        return {piece, wxRect(0, 0, size.x, size.y), wxPoint((width - size.x) / 2, y)};
    return {piece, wxRect(0, 0, width, size.y), wxPoint(0, y)};
}

// A strip at x, its top `availH` pixels at most, centred in the grid's height.
void AddStrip(std::vector<ArtworkCopy>& copies, ArtworkPiece piece, const wxSize& size, int x, int top, int availH)
{
    // A strip 400 high in a grid 1000 high starting at row 100 lands at row 400. A grid without
    // height gets no strip.
    const int h = std::min(size.y, availH);
    if (h <= 0)
        return;
    copies.push_back({piece, wxRect(0, 0, size.x, h), wxPoint(x, top + (availH - h) / 2)});
}

}  // namespace

PageLayout LayOutPage(int width, int height, double widthMm, const ArtworkSizes& art, int rows, int cols,
                      int borderInMM)
{
    PageLayout layout;
    PageGrid& g = layout.grid;
    g.rows = rows;
    g.cols = cols;
    // The boxes are still zero here, so HasRoom is false and no shot is placed.
    if (width <= 0 || height <= 0 || widthMm <= 0)
        return layout;

    if (Present(art.background))
    {
        for (int x = 0; x < width; x += art.background.x)
            for (int y = 0; y < height; y += art.background.y)
                layout.artwork.push_back({ArtworkPiece::Background, wxRect(wxPoint(0, 0), art.background),
                                          wxPoint(x, y)});
    }

    g.availH = height;
    if (Present(art.footer))
    {
        g.availH = height - art.footer.y;
        layout.artwork.push_back(Band(ArtworkPiece::Footer, art.footer, width, height - art.footer.y));
    }
    // Header and footer come before the side strips, which need the final top and height of the
    // grid.
    if (Present(art.header))
    {
        g.availH -= art.header.y;
        g.top = art.header.y;
        layout.artwork.push_back(Band(ArtworkPiece::Header, art.header, width, 0));
    }

    g.availW = width;
    if (Present(art.right))
    {
        g.availW = width - art.right.x;
        AddStrip(layout.artwork, ArtworkPiece::Right, art.right, width - art.right.x, g.top, g.availH);
    }
    if (Present(art.left))
    {
        g.availW -= art.left.x;
        g.left = art.left.x;
        AddStrip(layout.artwork, ArtworkPiece::Left, art.left, 0, g.top, g.availH);
    }
    if (cols >= 2 && Present(art.middle))
    {
        // One strip stands in each gap between columns. With 1240 pixels free, 2 columns and a
        // strip 40 wide, 1200 remain for cells, the step is 640 and the strip starts 600 right of
        // the grid's edge, just after the first cell.
        g.availW -= (cols - 1) * art.middle.x;
        const int step = art.middle.x + g.availW / cols;
        for (int i = 1; i < cols; ++i)
            AddStrip(layout.artwork, ArtworkPiece::Middle, art.middle, g.left + i * step - art.middle.x, g.top,
                     g.availH);
        g.middleW = art.middle.x;
    }

    // Keeps the divisions below from dividing by zero; the artwork already planned is still
    // returned.
    if (rows < 1 || cols < 1)
        return layout;
    // Millimetres scaled by the page's width: 1 mm on 2480 pixels for 210 mm is 11.8, cut to 11.
    g.border = static_cast<int>(width * static_cast<double>(borderInMM) / widthMm);
    g.cellW = g.availW / cols;
    g.cellH = g.availH / rows;
    // A border that would use up a cell is dropped altogether, so the box stays positive whenever
    // the cell is.
    if (g.border >= g.cellW || g.border >= g.cellH)
        g.border = 0;
    g.boxW = g.cellW - g.border;
    g.boxH = g.cellH - g.border;
    return layout;
}

bool RotateShots(const PageGrid& grid, bool rotateToFitPaper)
{
    return rotateToFitPaper && grid.cellW < grid.cellH;
}

wxSize ShotTarget(const PageGrid& g, wxSize image, bool rotated, bool cropToFit)
{
    if (!cropToFit || image.x <= 0 || image.y <= 0)
        return wxSize(g.boxW, g.boxH);
    if (rotated)
        image = wxSize(image.y, image.x);
    // 64-bit products: a 20-megapixel side times an A3 box overflows int.
    const long long heightAtBoxWidth = static_cast<long long>(g.boxW) * image.y / image.x;
    // At most one side can exceed the box. For a 600 x 500 box and a 6000 x 4000 shot, the height
    // at full width is 400, too low to cover, so the width at full height is taken: 750 x 500.
    if (heightAtBoxWidth > g.boxH)
        return wxSize(g.boxW, static_cast<int>(heightAtBoxWidth));
    const long long widthAtBoxHeight = static_cast<long long>(g.boxH) * image.x / image.y;
    if (widthAtBoxHeight > g.boxW)
        return wxSize(static_cast<int>(widthAtBoxHeight), g.boxH);
    return wxSize(g.boxW, g.boxH);
}

wxRect CropToBox(wxSize picture, const PageGrid& g)
{
    // Equal margins are cut from both sides: 750 x 500 in a 600 x 500 box keeps 600 columns from x
    // 75.
    const int w = std::min(picture.x, g.boxW);
    const int h = std::min(picture.y, g.boxH);
    return wxRect((picture.x - w) / 2, (picture.y - h) / 2, w, h);
}

std::vector<wxPoint> ShotPositions(int i, int count, wxSize picture, const PageGrid& g, bool repeat)
{
    std::vector<wxPoint> positions;
    if (!g.HasRoom() || i < 0 || i >= count)
        return positions;
    const int x0 = g.left + (g.cellW - picture.x) / 2;
    const int y0 = g.top + (g.cellH - picture.y) / 2;
    const int columnStep = g.cellW + g.middleW;
    // More shots than rows fill the grid row by row: with 2 columns, shot 3 goes to column 1 of
    // row 1. Otherwise each shot has a row to itself.
    if (g.rows < count)
    {
        if (g.cols >= 2)
            positions.emplace_back(x0 + (i % g.cols) * columnStep, y0 + (i / g.cols) * g.cellH);
        else
            positions.emplace_back(x0, y0 + i * g.cellH);
    }
    else if (repeat && g.cols >= 2)
    {
        // The copies across a row number the smaller of the column count and the shot count, so a
        // single shot appears once.
        for (int c = 0; c < g.cols && c < count; ++c)
            positions.emplace_back(x0 + c * columnStep, y0 + i * g.cellH);
    }
    else
    {
        positions.emplace_back(x0, y0 + i * g.cellH);
    }
    return positions;
}
