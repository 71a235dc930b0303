// varlen-test: sanitize
// Where the full-screen window paints: centred pictures, the artwork around
// the live-view inset, the countdown text and its band.
#include <gtest/gtest.h>

#include "photobooth/FullScreenGeometry.h"

#include <vector>

namespace {

// Compares the rects and points computed for a full-screen window with fixed values, all in client
// pixels from the top-left corner. The inset sits at the top, centred across, and the artwork and
// countdown functions each work out the space it leaves from the sizes passed in. The lists of
// rects are compared in order, so the order in which parts are returned counts as well.
TEST(FullScreenGeometry, CentredPictureOnBlack)
{
    // The bands above and below are only as wide as the picture and the side bands run the full
    // height, so no two overlap. A picture larger than the window starts at (0, 0), never at a
    // negative offset.
    const struct { const char* name; wxSize client, picture; wxPoint at; std::vector<wxRect> bands; } cases[] = {
        {"smaller picture", wxSize(1000, 800), wxSize(600, 400), wxPoint(200, 200),
         {wxRect(200, 0, 600, 200), wxRect(200, 600, 600, 200), wxRect(0, 0, 200, 800),
          wxRect(800, 0, 200, 800)}},
        {"as wide as the window", wxSize(1000, 800), wxSize(1000, 600), wxPoint(0, 100),
         {wxRect(0, 0, 1000, 100), wxRect(0, 700, 1000, 100)}},
        {"larger picture from the corner", wxSize(1000, 800), wxSize(1200, 900), wxPoint(0, 0), {}},
    };
    for (const auto& c : cases)
    {
        const CentredPicture placed = CentrePicture(c.client, c.picture);
        EXPECT_EQ(placed.at, c.at) << c.name;
        EXPECT_EQ(placed.blackBands, c.bands) << c.name;
    }
}

TEST(FullScreenGeometry, ArtworkAroundTheInset)
{
    // The inset starts at (1000 - 400) / 2 = 300 and ends at 700. Artwork 500 wide never reaches
    // 700, so its right part is dropped, and below the inset only 400 - 300 = 100 rows remain.
    const struct { const char* name; wxSize image, inset; std::vector<wxRect> parts; } cases[] = {
        {"inset narrower than the screen", wxSize(1000, 800), wxSize(400, 300),
         {wxRect(0, 0, 300, 300), wxRect(700, 0, 300, 300), wxRect(0, 300, 1000, 500)}},
        {"inset wider than the screen: only below it", wxSize(1000, 800), wxSize(1200, 300),
         {wxRect(0, 300, 1000, 500)}},
        {"small artwork from the top-left corner, nothing beyond it", wxSize(500, 400), wxSize(400, 300),
         {wxRect(0, 0, 300, 300), wxRect(0, 300, 500, 100)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenImageAroundInset(wxSize(1000, 800), c.image, c.inset), c.parts) << c.name;
}

TEST(FullScreenGeometry, CountdownTextAndBand)
{
    // With an inset the text starts two fifths into the free height: 500 + (1200 - 500 - 40) * 2 /
    // 5 = 764. If the inset has no height or leaves no room, both functions fall back to the whole
    // window.
    const wxSize client(1000, 1200);
    const wxSize text(200, 40);
    const struct { const char* name; bool on; int inset; wxPoint at; wxRect band; } cases[] = {
        {"below the inset, two fifths down", true, 500, wxPoint(400, 764), wxRect(0, 500, 1000, 700)},
        {"no inset: centred", false, 500, wxPoint(400, 580), wxRect(0, 0, 1000, 1200)},
        {"inset without a frame yet", true, 0, wxPoint(400, 580), wxRect(0, 0, 1000, 1200)},
        {"inset as high as the window", true, 1200, wxPoint(400, 580), wxRect(0, 0, 1000, 1200)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CountdownTextPosition(client, text, c.on, c.inset), c.at) << c.name;
        EXPECT_EQ(CountdownTextBand(client, c.on, c.inset), c.band) << c.name;
    }
}

TEST(FullScreenGeometry, InsetRotationIntervalAndPlace)
{
    const struct { int orientation, degrees; } rotations[] = {{0, 0}, {1, 270}, {2, 90}, {3, 180}, {4, 0}};
    for (const auto& r : rotations)
        EXPECT_EQ(InsetRotation(r.orientation), r.degrees) << r.orientation;
    // Intervals shorter than 50 ms are raised to 50.
    EXPECT_EQ(InsetIntervalMs(30), 50);
    EXPECT_EQ(InsetIntervalMs(50), 50);
    EXPECT_EQ(InsetIntervalMs(120), 120);
    EXPECT_EQ(InsetPosition(wxSize(1000, 800), wxSize(400, 300)), wxPoint(300, 0));
    // Unlike a picture, an inset that is too wide stays centred and hangs over both sides: (1000 -
    // 1200) / 2 = -100.
    EXPECT_EQ(InsetPosition(wxSize(1000, 800), wxSize(1200, 300)), wxPoint(-100, 0));
}

}  // namespace
