// varlen-test: sanitize
// Pixel rules of the reviewed picture: highlight test and twin, grid area and
// lines, histogram geometry.
#include <gtest/gtest.h>

#include "mainwindow/ReviewOverlays.h"

#include <algorithm>
#include <set>

namespace {

// A pixel, the method and threshold to test it with, and the answer. Reaching the threshold is
// enough: a value equal to it is a highlight.
struct HighlightCase
{
    unsigned char r, g, b;
    int method;
    int threshold;
    bool highlight;
};

// The luminances follow from the weights 0.299, 0.587 and 0.114: (255, 255, 200) gives 76.2 +
// 149.7 + 22.8 = 248.7. With the channel method a single channel at the threshold is enough, so
// pure blue at 250 passes although its luminance is low.
const HighlightCase kHighlightCases[] = {
    {250, 250, 250, 0, 250, true},   // luminance 250 reaches 250
    {255, 255, 200, 0, 250, false},  // luminance 248.7 truncates to 248
    {255, 255, 200, 1, 250, true},   // but its red reaches 250
    {0, 0, 255, 0, 29, true},        // luminance 29.07 -> 29
    {0, 0, 255, 0, 30, false},
    {0, 249, 0, 1, 250, false},
    {0, 0, 250, 1, 250, true},
    {0, 0, 250, 7, 250, true},       // any method but 0 tests the channels
    {0, 0, 0, 0, 0, true},
};

TEST(HighlightTest, FollowsTheMethodAndThreshold)
{
    for (const HighlightCase& c : kHighlightCases)
        EXPECT_EQ(IsHighlight(c.r, c.g, c.b, c.method, c.threshold), c.highlight)
            << int(c.r) << "," << int(c.g) << "," << int(c.b) << " method " << c.method << " threshold "
            << c.threshold;
}

TEST(HighlightTwin, BlackExactlyWhereTheTestSaysAndTheOriginalUntouched)
{
    wxImage picture(3, 2);
    // Listed row by row: pixel i lies at column i % 3 and row i / 3, so pixel 4 is at (1, 1). At
    // threshold 250 the first is black with both methods, while (255, 255, 200), (0, 0, 255) and
    // (251, 0, 0) are black only with method 1.
    const unsigned char pixels[6][3] = {{250, 250, 250}, {255, 255, 200}, {10, 20, 30},
                                        {0, 0, 255},     {251, 0, 0},     {249, 249, 249}};
    for (int i = 0; i < 6; ++i)
        picture.SetRGB(i % 3, i / 3, pixels[i][0], pixels[i][1], pixels[i][2]);

    for (int method : {0, 1})
    {
        const wxImage twin = MakeHighlightTwin(picture, method, 250);
        ASSERT_TRUE(twin.IsOk());
        ASSERT_EQ(twin.GetWidth(), 3);
        ASSERT_EQ(twin.GetHeight(), 2);
        for (int i = 0; i < 6; ++i)
        {
            const int x = i % 3, y = i / 3;
            // The expectation comes from IsHighlight itself, so this checks that the twin agrees
            // with the test function; the numbers behind it are fixed by kHighlightCases.
            const bool black = IsHighlight(pixels[i][0], pixels[i][1], pixels[i][2], method, 250);
            const unsigned char r = twin.GetRed(x, y), g = twin.GetGreen(x, y), b = twin.GetBlue(x, y);
            if (black)
                EXPECT_TRUE(r == 0 && g == 0 && b == 0) << "pixel " << i << " method " << method;
            else
                EXPECT_TRUE(r == pixels[i][0] && g == pixels[i][1] && b == pixels[i][2])
                    << "pixel " << i << " method " << method;
            // Copies of a wxImage share their pixel data, so writing through GetData() of a plain
            // copy would blacken this picture too.
            EXPECT_EQ(picture.GetRed(x, y), pixels[i][0]);
        }
    }
    // An invalid picture gives an invalid twin.
    EXPECT_FALSE(MakeHighlightTwin(wxImage(), 0, 250).IsOk());
}

// Grid settings with the print crop switched on. The two crop sizes matter only as a ratio, and 9
// divisions make 8 inner lines in each direction.
GridSettings Crop(int cropWidth, int cropHeight, int columns = 9, int rows = 9)
{
    GridSettings settings;
    settings.horizontalDivisions = columns;
    settings.verticalDivisions = rows;
    settings.displayCrop = true;
    settings.cropWidth = cropWidth;
    settings.cropHeight = cropHeight;
    return settings;
}

struct AreaCase
{
    int width, height;
    GridSettings settings;
    int left, top, areaWidth, areaHeight;
};

TEST(GridArea, PrintCropTurnedToThePictureCentredAndAsLargeAsFits)
{
    GridSettings noCrop;
    // In the first row the picture is landscape, so 10:8 is used as it stands: the full height of
    // 400 allows a width of 500, and the 100 left over is split into margins of 50. The square
    // picture turns the ratio to 8:10, which gives a width of 320 and margins of 40.
    const AreaCase cases[] = {
        {600, 400, Crop(10, 8), 50, 0, 500, 400},
        {400, 600, Crop(10, 8), 0, 50, 400, 500},
        {600, 400, Crop(8, 10), 50, 0, 500, 400},  // the ratio turns with the picture
        {400, 400, Crop(10, 8), 40, 0, 320, 400},  // square counts as portrait
        {600, 400, Crop(3, 2), 0, 0, 600, 400},    // fills the picture: no margin
        {600, 400, noCrop, 0, 0, 600, 400},
        // Crop sizes of zero or less have no ratio: no crop at all.
        {600, 400, Crop(0, 8), 0, 0, 600, 400},
        {600, 400, Crop(10, 0), 0, 0, 600, 400},
        {600, 400, Crop(-10, 8), 0, 0, 600, 400},
        {600, 400, Crop(-10, -8), 0, 0, 600, 400},
    };
    for (const AreaCase& c : cases)
    {
        const GridArea area = ComputeGridArea(c.width, c.height, c.settings);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " crop " << c.settings.cropWidth << ":"
                                        << c.settings.cropHeight << (c.settings.displayCrop ? "" : " off"));
        EXPECT_EQ(area.left, c.left);
        EXPECT_EQ(area.top, c.top);
        EXPECT_EQ(area.width, c.areaWidth);
        EXPECT_EQ(area.height, c.areaHeight);
        // The right and bottom edges are coordinates in the picture, not margins: with a left
        // margin of 50 in 600 pixels, right is 550.
        EXPECT_EQ(area.right, c.width - c.left);
        EXPECT_EQ(area.bottom, c.height - c.top);
    }
}

// Compares the end points in the order given; the same line listed from its other end does not
// match.
bool HasLine(const std::vector<GridLine>& lines, int x1, int y1, int x2, int y2)
{
    return std::any_of(lines.begin(), lines.end(), [&](const GridLine& l) {
        return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
    });
}

TEST(GridLines, LandscapeCropDividesTheAreaAndFramesTheSidesWithAMargin)
{
    const std::vector<GridLine> lines = ComputeGridLines(600, 400, Crop(10, 8));
    // Eight inner columns, two borders at the sides and eight inner rows.
    ASSERT_EQ(lines.size(), 8u + 2u + 8u);
    // The product is formed before the division so that rounding does not add up: column 8 lies at
    // 50 + 4000 / 9 = 494, while eight steps of 500 / 9 would end at 490.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(HasLine(lines, 50 + (500 * i) / 9, 0, 50 + (500 * i) / 9, 400)) << "column " << i;
    EXPECT_TRUE(HasLine(lines, 50, 0, 50, 400));
    EXPECT_TRUE(HasLine(lines, 550, 0, 550, 400));
    // The rows run from border to border of the crop, 50 to 550, and not across the whole picture.
    for (int j = 1; j <= 8; ++j)
        EXPECT_TRUE(HasLine(lines, 50, (400 * j) / 9, 550, (400 * j) / 9)) << "row " << j;
}

TEST(GridLines, PortraitCropFramesTopAndBottomOnly)
{
    const std::vector<GridLine> lines = ComputeGridLines(400, 600, Crop(10, 8));
    ASSERT_EQ(lines.size(), 8u + 8u + 2u);
    for (int j = 1; j <= 8; ++j)
        EXPECT_TRUE(HasLine(lines, 0, 50 + (500 * j) / 9, 400, 50 + (500 * j) / 9)) << "row " << j;
    EXPECT_TRUE(HasLine(lines, 0, 50, 400, 50));
    EXPECT_TRUE(HasLine(lines, 0, 550, 400, 550));
    // The crop takes the full width here, so the left side has no margin and gets no border.
    EXPECT_FALSE(HasLine(lines, 0, 50, 0, 550));
}

TEST(GridLines, DivisionsOfOneOrLessLeaveOnlyTheCropBorders)
{
    // One division or fewer gives no inner lines. The two lines left are the borders at the
    // margins of 50.
    EXPECT_TRUE(ComputeGridLines(600, 400, Crop(10, 8, 1, 1)).size() == 2u);
    EXPECT_TRUE(ComputeGridLines(600, 400, Crop(10, 8, 0, -3)).size() == 2u);
    GridSettings plain;
    plain.horizontalDivisions = 1;
    plain.verticalDivisions = 1;
    // No crop means no margins, so not even borders remain.
    EXPECT_TRUE(ComputeGridLines(600, 400, plain).empty());
    plain.horizontalDivisions = 3;
    const std::vector<GridLine> thirds = ComputeGridLines(600, 400, plain);
    ASSERT_EQ(thirds.size(), 2u);
    EXPECT_TRUE(HasLine(thirds, 200, 0, 200, 400));
    EXPECT_TRUE(HasLine(thirds, 400, 0, 400, 400));
}

TEST(GridLines, HugeDivisionCountsDrawAtMostOneLinePerPixel)
{
    GridSettings settings;
    // Far more divisions than pixels. A 32-bit product of the picture's width and such a line
    // number would overflow, and many lines would fall on the same pixel.
    settings.horizontalDivisions = 1000000000;
    settings.verticalDivisions = 2000000000;
    const std::vector<GridLine> lines = ComputeGridLines(60, 40, settings);
    // The inner positions are 1 to 59 across and 1 to 39 down; the picture's own edges get no
    // line.
    EXPECT_EQ(lines.size(), 59u + 39u);
    EXPECT_TRUE(HasLine(lines, 1, 0, 1, 40));
    EXPECT_TRUE(HasLine(lines, 59, 0, 59, 40));
}

TEST(GridLines, DrawnOnePixelWideWithoutTheirEndPointAndClippedToThePicture)
{
    wxImage picture(20, 10);
    picture.SetRGB(wxRect(0, 0, 20, 10), 9, 9, 9);
    // In turn: a column covering rows 2 to 7, a row covering columns 1 to 18, a column wholly
    // outside the picture, and a row that sticks out on both sides and is cut to columns 0 to 19.
    const std::vector<GridLine> lines = {{5, 2, 5, 8}, {1, 4, 19, 4}, {25, 0, 25, 10}, {-5, 9, 40, 9}};
    DrawGridLines(picture, lines, wxColour(0, 255, 0));

    std::set<std::pair<int, int>> green;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (picture.GetRed(x, y) == 0 && picture.GetGreen(x, y) == 255 && picture.GetBlue(x, y) == 0)
                green.insert({x, y});
            else
                EXPECT_EQ(picture.GetRed(x, y), 9) << x << "," << y;
    std::set<std::pair<int, int>> expected;
    for (int y = 2; y < 8; ++y)
        expected.insert({5, y});
    for (int x = 1; x < 19; ++x)
        expected.insert({x, 4});
    for (int x = 0; x < 20; ++x)
        expected.insert({x, 9});
    // Comparing whole sets catches both missing and surplus pixels. The crossing at (5, 4) counts
    // once on either side.
    EXPECT_EQ(green, expected);
}

TEST(HistogramGeometry, BinsSpanTheViewAndCountsScaleToTheMaximum)
{
    // One pixel stays free at each side of the view, so the 256 bins share a span of 253: bin 128
    // lands on 1 + 32384 / 255 = 127.
    EXPECT_EQ(HistogramBinX(0, 256), 1);
    EXPECT_EQ(HistogramBinX(255, 256), 254);
    EXPECT_EQ(HistogramBinX(128, 256), 1 + (253 * 128) / 255);
    // Y grows downwards: an empty bin lies on the bottom edge and the maximum count at 0.
    EXPECT_EQ(HistogramCountY(0, 128, 1000), 128);
    EXPECT_EQ(HistogramCountY(1000, 128, 1000), 0);
    EXPECT_EQ(HistogramCountY(500, 128, 1000), 64);
    // Above the maximum: past the top edge, where it is cut off.
    EXPECT_LT(HistogramCountY(5000, 128, 1000), 0);
    // The largest 32-bit count times a height of 128 no longer fits 32 bits; a wrapped product
    // could put the point back inside the view.
    EXPECT_LT(HistogramCountY(0xFFFFFFFFu, 128, 1), 0);
    // A maximum of zero puts each count on the bottom edge instead of dividing by zero.
    EXPECT_EQ(HistogramCountY(7, 128, 0), 128);
}

}  // namespace
