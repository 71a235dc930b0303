// varlen-test: sanitize
// Photobooth page geometry: artwork around the grid, cells and border, the
// shots' decode targets, crops and copies.
#include <gtest/gtest.h>

#include "photobooth/PageGeometry.h"

#include <vector>

namespace {

// A page of 1000 x 1400 pixels, 100 mm wide: 10 pixels a millimetre.
const int kW = 1000;
const int kH = 1400;
// The page height in millimetres is never passed to LayOutPage, so this width alone sets the scale
// for both directions: 35 mm becomes 350 pixels of height as well.
const double kWmm = 100;

struct LayoutCase
{
    const char* name;
    // The braces in the tables fill this by position: background, footer, header, right, left,
    // middle. An empty {} is a size of 0 x 0, which gives no copy and takes no room from the grid.
    ArtworkSizes art;
    // The border is converted to pixels and then held against the cell: 49 mm is 490 pixels and
    // stays in a cell 500 wide, while 50 mm is 500 pixels and drops to 0.
    int rows, cols, borderMm;
    PageGrid expected;  // availW, availH, top, left, middleW, rows, cols, border, cellW, cellH, boxW, boxH
    // Listed in the order the layout must return them. Background tiles run down a column before
    // moving right, and those crossing the page edge keep their full size.
    std::vector<ArtworkCopy> copies;
};

// Order counts: the same copies in another sequence are unequal. The result is a plain bool, so a
// failure names the case but not the copy that differs.
bool SameCopies(const std::vector<ArtworkCopy>& a, const std::vector<ArtworkCopy>& b)
{
    // Must come before the loop, which indexes b by the length of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].piece != b[i].piece || a[i].source != b[i].source || a[i].dest != b[i].dest)
            return false;
    return true;
}

TEST(PhotoboothPageLayout, ArtworkGridAndBorder)
{
    using P = ArtworkPiece;
    const LayoutCase cases[] = {
        {"no artwork: cells span the page", {}, 2, 2, 1,
         {1000, 1400, 0, 0, 0, 2, 2, 10, 500, 700, 490, 690}, {}},
        {"header and footer: the grid lies between them",
         {{}, wxSize(1000, 50), wxSize(800, 100), {}, {}, {}}, 2, 2, 0,
         {1000, 1250, 100, 0, 0, 2, 2, 0, 500, 625, 500, 625},
         {{P::Footer, wxRect(0, 0, 1000, 50), wxPoint(0, 1350)},
          {P::Header, wxRect(0, 0, 800, 100), wxPoint(100, 0)}}},
        {"a header wider than the page: its leftmost page width at x 0",
         {{}, {}, wxSize(1200, 100), {}, {}, {}}, 1, 1, 0,
         {1000, 1300, 100, 0, 0, 1, 1, 0, 1000, 1300, 1000, 1300},
         {{P::Header, wxRect(0, 0, 1000, 100), wxPoint(0, 0)}}},
        {"a border reaching the cell width becomes 0", {}, 2, 2, 60,
         {1000, 1400, 0, 0, 0, 2, 2, 0, 500, 700, 500, 700}, {}},
        // At the limit: a border exactly as wide or as high as a cell.
        {"a border exactly the cell width becomes 0", {}, 2, 2, 50,
         {1000, 1400, 0, 0, 0, 2, 2, 0, 500, 700, 500, 700}, {}},
        {"a border a pixel short of the cell width stays", {}, 2, 2, 49,
         {1000, 1400, 0, 0, 0, 2, 2, 490, 500, 700, 10, 210}, {}},
        {"a border exactly the cell height becomes 0", {}, 4, 1, 35,
         {1000, 1400, 0, 0, 0, 4, 1, 0, 1000, 350, 1000, 350}, {}},
        {"a border a pixel short of the cell height stays", {}, 4, 1, 34,
         {1000, 1400, 0, 0, 0, 4, 1, 340, 1000, 350, 660, 10}, {}},
        {"right, left and middle strips",
         {{}, {}, {}, wxSize(100, 2000), wxSize(50, 300), wxSize(20, 400)}, 2, 2, 0,
         {830, 1400, 0, 50, 20, 2, 2, 0, 415, 700, 415, 700},
         {{P::Right, wxRect(0, 0, 100, 1400), wxPoint(900, 0)},
          {P::Left, wxRect(0, 0, 50, 300), wxPoint(0, 550)},
          {P::Middle, wxRect(0, 0, 20, 400), wxPoint(465, 500)}}},
        {"no middle strip with one column", {{}, {}, {}, {}, {}, wxSize(20, 400)}, 2, 1, 0,
         {1000, 1400, 0, 0, 0, 2, 1, 0, 1000, 700, 1000, 700}, {}},
        {"background tiles the page",
         {wxSize(600, 800), {}, {}, {}, {}, {}}, 1, 1, 0,
         {1000, 1400, 0, 0, 0, 1, 1, 0, 1000, 1400, 1000, 1400},
         {{P::Background, wxRect(0, 0, 600, 800), wxPoint(0, 0)},
          {P::Background, wxRect(0, 0, 600, 800), wxPoint(0, 800)},
          {P::Background, wxRect(0, 0, 600, 800), wxPoint(600, 0)},
          {P::Background, wxRect(0, 0, 600, 800), wxPoint(600, 800)}}},
    };
    for (const LayoutCase& c : cases)
    {
        // Traced for the three strips: 1000 - 100 - 50 - 20 leaves 830, so two cells of 415. The
        // middle strip starts at 50 + 415 = 465 and, 400 high on a page of 1400, at y 500.
        const PageLayout layout = LayOutPage(kW, kH, kWmm, c.art, c.rows, c.cols, c.borderMm);
        const PageGrid& g = layout.grid;
        const PageGrid& e = c.expected;
        EXPECT_EQ(g.availW, e.availW) << c.name;
        EXPECT_EQ(g.availH, e.availH) << c.name;
        EXPECT_EQ(g.top, e.top) << c.name;
        EXPECT_EQ(g.left, e.left) << c.name;
        EXPECT_EQ(g.middleW, e.middleW) << c.name;
        EXPECT_EQ(g.border, e.border) << c.name;
        EXPECT_EQ(g.cellW, e.cellW) << c.name;
        EXPECT_EQ(g.cellH, e.cellH) << c.name;
        // The box is the cell less one whole border in each direction: 500 - 10 = 490 and 700 - 10
        // = 690.
        EXPECT_EQ(g.boxW, e.boxW) << c.name;
        EXPECT_EQ(g.boxH, e.boxH) << c.name;
        EXPECT_TRUE(g.HasRoom()) << c.name;
        EXPECT_TRUE(SameCopies(layout.artwork, c.copies)) << c.name;
    }
}

TEST(PhotoboothPageLayout, NoRoomLeavesNoShots)
{
    // The sizes meet the limit exactly: a header of 1400 leaves a height of 0, and strips of 600 +
    // 400 leave a width of 0. The last case has neither pixels nor millimetres across, so there is
    // no scale to derive.
    const struct { const char* name; ArtworkSizes art; int rows, cols; int width; double widthMm; } cases[] = {
        {"a header as high as the page", {{}, {}, wxSize(100, 1400), {}, {}, {}}, 2, 2, kW, kWmm},
        {"strips as wide as the page", {{}, {}, {}, wxSize(600, 10), wxSize(400, 10), {}}, 2, 2, kW, kWmm},
        {"no rows", {}, 0, 2, kW, kWmm},
        {"no columns", {}, 2, 0, kW, kWmm},
        {"a zero paper", {}, 2, 2, 0, 0},
    };
    for (const auto& c : cases)
    {
        const PageLayout layout = LayOutPage(c.width, kH, c.widthMm, c.art, c.rows, c.cols, 1);
        EXPECT_FALSE(layout.grid.HasRoom()) << c.name;
        // A picture of 10 x 10 would fit any ordinary cell, so the empty result comes from the
        // grid and not from the picture's size.
        EXPECT_TRUE(ShotPositions(0, 1, wxSize(10, 10), layout.grid, false).empty()) << c.name;
    }
}

TEST(PhotoboothShotTarget, FitsOrCoversTheBox)
{
    const PageGrid g = LayOutPage(kW, kH, kWmm, {}, 2, 2, 1).grid;  // box 490 x 690
    // Without crop the target is the box itself, whatever the image. With crop the image must
    // cover it: 3000 x 2000 at height 690 is 1035 wide. Rotated, it counts as 2000 x 3000, and at
    // width 490 is 735 high.
    const struct { const char* name; wxSize image; bool rotated, crop; wxSize target; } cases[] = {
        {"fit inside the box", wxSize(3000, 2000), false, false, wxSize(490, 690)},
        {"crop: wide shot covers by height", wxSize(3000, 2000), false, true, wxSize(1035, 690)},
        {"crop: rotated shot uses exchanged sides", wxSize(3000, 2000), true, true, wxSize(490, 735)},
        {"crop: same proportions as the box", wxSize(490, 690), false, true, wxSize(490, 690)},
        {"crop: size unknown keeps the box", wxSize(), false, true, wxSize(490, 690)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShotTarget(g, c.image, c.rotated, c.crop), c.target) << c.name;
    // Both the flag and cells taller than wide are needed. These cells are 500 x 700; the
    // exchanged page below has cells of 700 x 500, so the flag alone does not turn the shots.
    EXPECT_TRUE(RotateShots(g, true));
    EXPECT_FALSE(RotateShots(g, false));
    EXPECT_FALSE(RotateShots(LayOutPage(kH, kW, kWmm, {}, 2, 2, 1).grid, true)) << "cells wider than tall";
}

TEST(PhotoboothShotCrop, TakesTheCentredPartThatFits)
{
    const PageGrid g = LayOutPage(kW, kH, kWmm, {}, 2, 2, 10).grid;  // box 400 x 600
    // The expected rectangles below are worked out from a box of 400 x 600, so the test stops here
    // if the layout gives another.
    ASSERT_EQ(g.boxW, 400);
    ASSERT_EQ(g.boxH, 600);
    // Nothing is scaled. The width loses (1000 - 400) / 2 = 300 on either side, while the height
    // of 500 is already below 600 and is kept whole.
    EXPECT_EQ(CropToBox(wxSize(1000, 500), g), wxRect(300, 0, 400, 500));
    EXPECT_EQ(CropToBox(wxSize(400, 900), g), wxRect(0, 150, 400, 600));
    EXPECT_EQ(CropToBox(wxSize(1200, 600), g), wxRect(400, 0, 400, 600));
}

TEST(PhotoboothShotPositions, GridRepeatAndColumn)
{
    const struct {
        const char* name;
        ArtworkSizes art;
        // With more shots than rows, index runs from 0 across a row and then down. With no more
        // shots than rows, a shot has a row to itself, starting in column 0.
        int rows, cols, count, index;
        // Repeating fills as many columns as the shots fit in, not always the whole row: 2 shots
        // in 3 columns give two copies and leave column 2 empty.
        bool repeat;
        wxSize picture;
        // Centred in the cell with whole-pixel division: for 3 rows a cell is 1400 / 3 = 466 high,
        // so row 1 puts a picture of 300 at 466 + 83 = 549. A shot past the last row still gets a
        // point, here y 1450 below a page of 1400.
        std::vector<wxPoint> at;
    } cases[] = {
        {"2x2 top-left", {}, 2, 2, 4, 0, false, wxSize(400, 300), {wxPoint(50, 200)}},
        {"2x2 top-right", {}, 2, 2, 4, 1, false, wxSize(400, 300), {wxPoint(550, 200)}},
        {"2x2 bottom-left", {}, 2, 2, 4, 2, false, wxSize(400, 300), {wxPoint(50, 900)}},
        {"2x2 bottom-right", {}, 2, 2, 4, 3, false, wxSize(400, 300), {wxPoint(550, 900)}},
        {"2x2 with a middle strip", {{}, {}, {}, {}, {}, wxSize(20, 400)}, 2, 2, 4, 1, false, wxSize(400, 300),
         {wxPoint(555, 200)}},
        {"3x2, 2 shots, repeat: twice in its row", {}, 3, 2, 2, 1, true, wxSize(400, 300),
         {wxPoint(50, 549), wxPoint(550, 549)}},
        {"4x3, 2 shots, repeat: columns 0 and 1 only", {}, 4, 3, 2, 1, true, wxSize(300, 200),
         {wxPoint(16, 425), wxPoint(349, 425)}},
        {"3x2, 2 shots, no repeat", {}, 3, 2, 2, 1, false, wxSize(400, 300), {wxPoint(50, 549)}},
        // As many rows as shots: one shot a row, repeated across it.
        {"2x2, 2 shots, repeat: the second twice in row 1", {}, 2, 2, 2, 1, true, wxSize(400, 300),
         {wxPoint(50, 900), wxPoint(550, 900)}},
        {"2x2, 2 shots, repeat: the first twice in row 0", {}, 2, 2, 2, 0, true, wxSize(400, 300),
         {wxPoint(50, 200), wxPoint(550, 200)}},
        {"2x2, 2 shots, no repeat: the left column only", {}, 2, 2, 2, 1, false, wxSize(400, 300),
         {wxPoint(50, 900)}},
        {"one column beyond the grid", {}, 2, 1, 3, 2, false, wxSize(900, 600), {wxPoint(50, 1450)}},
    };
    for (const auto& c : cases)
    {
        // With a border of 0 the box equals the cell, so the points depend on the cells and the
        // strip alone: 490 + 20 + 45 = 555 in the second column.
        const PageGrid g = LayOutPage(kW, kH, kWmm, c.art, c.rows, c.cols, 0).grid;
        // The call takes index before count, the reverse of the table's columns.
        EXPECT_EQ(ShotPositions(c.index, c.count, c.picture, g, c.repeat), c.at) << c.name;
    }
}

}  // namespace
