// What the live-view window draws, without a window: the zoom frame and the
// navigator per turn and mirror, the live histogram's heights and colours,
// the per-body sensor and full-scale tables, and a frame made ready to show.
#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "liveview/EvfFramePicture.h"
#include "liveview/LiveViewOverlays.h"
#include "sdk/LiveViewFrames.h"

#include <cmath>
#include <vector>

namespace {

// Feeds synthetic sizes, counts and frames to the overlay functions and compares the rects and
// pixels they give with fixed numbers. The geometry functions turn a zoom position into a rect,
// the drawing functions paint into a wxImage, and MakeEvfFramePicture runs decoding, fitting,
// turning and drawing in one call on a JPEG from the simulator. BoxOf ties the two sides together
// by finding where a colour ended up. Many cases use the zoom position {2136, 1424}, exactly half
// of this sensor size, so their expected values start from the middle of the picture.
const wxSize k450D(4272, 2848);

// The bounding box of the pixels of one colour, empty when there are none.
wxRect BoxOf(const wxImage& image, const wxColour& colour)
{
    // The bounds start inside out, so the first matching pixel sets all four sides, and right
    // still at -1 at the end means that nothing matched.
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    // The match is exact in all three channels, which suits colours painted straight into an image
    // but not colours that have been through JPEG compression.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    // Both ends are inclusive, hence the + 1: columns 299 to 420 make a width of 122.
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace

TEST(LiveViewOverlays, TheZoomFrameFollowsTheTurnAndTheMirror)
{
    // The frame is a fifth of the picture each way, 600 / 5 = 120 by 400 / 5 = 80. Unturned, x is
    // 2136 * 600 / 4272 = 300; mirrored it is 600 - 300 - 120 = 180. For the quarter turns the
    // sensor's long side runs down the 400 pixels, and the mirror is applied after the turn: at 90
    // degrees x is 266 - 133 - 53 = 80, mirrored 266 - 80 - 53 = 133.
    const struct
    {
        int width, height, rotation;
        bool mirror;
        wxPoint zoom;
        wxRect frame;
    } cases[] = {
        {600, 400, 0, false, {2136, 1424}, {300, 200, 120, 80}},
        {600, 400, 0, true, {2136, 1424}, {180, 200, 120, 80}},
        {600, 400, 0, false, {0, 0}, {0, 0, 120, 80}},
        {600, 400, 180, false, {0, 0}, {480, 320, 120, 80}},
        {600, 400, 180, false, {2136, 1424}, {180, 120, 120, 80}},
        {266, 400, 270, false, {2136, 1424}, {133, 120, 53, 80}},
        {266, 400, 90, false, {2136, 1424}, {80, 200, 53, 80}},
        {266, 400, 90, true, {2136, 1424}, {133, 200, 53, 80}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomFrameRect(c.width, c.height, c.zoom, k450D, c.rotation, c.mirror), c.frame)
            << c.rotation << (c.mirror ? " mirrored" : "");
    // Products beyond 32 bits.
    EXPECT_EQ(ZoomFrameRect(1000000, 1000000, {4000, 2000}, {5000, 2500}, 0, false),
              wxRect(800000, 800000, 200000, 200000));

    wxImage picture(600, 400);
    // The white edge lies one pixel outside the rect on every side: 300 - 1 = 299 and 120 + 2 =
    // 122. The two pixels checked below, on the rect's left column and at its last corner, must
    // therefore not be white.
    DrawZoomFrame(picture, ZoomFrameRect(600, 400, {2136, 1424}, k450D, 0, false));
    EXPECT_EQ(BoxOf(picture, *wxWHITE), wxRect(299, 199, 122, 82));
    EXPECT_EQ(picture.GetRed(300, 240), 0);
    EXPECT_EQ(picture.GetRed(419, 279), 0);
}

TEST(LiveViewOverlays, TheNavigatorBoxIsTurnedLikeThePicture)
{
    const NavigatorLayout plain = ComputeNavigator(100, 100, {2136, 1424}, k450D, 0, false);
    EXPECT_EQ(plain.band, wxRect(0, 17, 100, 66));
    EXPECT_EQ(plain.box, wxRect(50, 50, 21, 14));
    EXPECT_EQ(ComputeNavigator(100, 100, {2136, 1424}, k450D, 0, true).box, wxRect(29, 50, 21, 14));
    EXPECT_EQ(ComputeNavigator(100, 100, {2136, 1424}, k450D, 3, true).box, wxRect(29, 50, 21, 14));
    // Turned a quarter next, so the vertical flip mirrors what the user sees.
    EXPECT_EQ(ComputeNavigator(100, 100, {2136, 1424}, k450D, 1, true).box, wxRect(50, 36, 21, 14));
    EXPECT_EQ(ComputeNavigator(100, 100, {2136, 1424}, k450D, 2, true).box, wxRect(50, 36, 21, 14));
    EXPECT_EQ(ComputeNavigator(100, 100, {0, 0}, k450D, 2, true).box, wxRect(0, 69, 21, 14));
    EXPECT_EQ(ComputeNavigator(100, 100, {0, 0}, {5616, 3744}, 0, false).box, wxRect(0, 17, 21, 14));

    const struct
    {
        int orientation;
        wxRect box;
    } turned[] = {
        {0, {50, 50, 21, 14}},
        {4, {50, 50, 21, 14}},
        {1, {50, 29, 14, 21}},   // a quarter counter-clockwise
        {2, {36, 50, 14, 21}},   // a quarter clockwise
        {3, {29, 36, 21, 14}},   // half a turn
    };
    for (const auto& t : turned)
    {
        const wxImage navigator = DrawNavigator(100, 100, {2136, 1424}, k450D, t.orientation, false);
        ASSERT_EQ(navigator.GetSize(), wxSize(100, 100));
        EXPECT_EQ(BoxOf(navigator, *wxWHITE), t.box) << t.orientation;
        // Mirrored, the box the user sees swaps left and right, whatever the turn.
        const wxRect mirrored = BoxOf(DrawNavigator(100, 100, {2136, 1424}, k450D, t.orientation, true), *wxWHITE);
        EXPECT_EQ(mirrored, wxRect(100 - t.box.x - t.box.width, t.box.y, t.box.width, t.box.height))
            << t.orientation << " mirrored";
    }
}

TEST(LiveViewOverlays, HistogramHeightsAboveFullScaleLieAboveThePane)
{
    const struct
    {
        uint32_t count;
        uint32_t fullScale;
        int64_t y;
    } cases[] = {
        {0, 3328, 100},    {3328, 3328, 0},   {1664, 3328, 50},           {6656, 3328, -100},
        {3362, 3328, -1},  {36864, 36864, 0}, {0xFFFFFFFFu, 8192, -52428699}, {50000000, 36864, -135533},
        {100, 0, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiveHistogramY(c.count, 100, c.fullScale), c.y) << c.count << " of " << c.fullScale;
    EXPECT_EQ(LiveHistogramX(0, 180), 0);
    EXPECT_EQ(LiveHistogramX(128, 180), 90);
    EXPECT_EQ(LiveHistogramX(255, 180), 179);
}

TEST(LiveViewOverlays, TheLiveHistogramDrawsTheCurvesAskedFor)
{
    // Four counts lie side by side for each level, in the order luminance, red, green, blue, so a
    // channel's entry is level * 4 + channel.
    std::vector<uint32_t> counts(256 * 4, 0);
    counts[10 * 4 + 0] = 3328;          // a full-height luminance bar at level 10
    counts[200 * 4 + 1] = 1000000;      // red far above full scale at level 200
    counts[100 * 4 + 2] = 1664;         // green half way at level 100
    counts[50 * 4 + 3] = 800;           // some blue at level 50
    wxImage pane(180, 100);
    DrawLiveHistogram(pane, counts.data(), 3328, LiveHistogramCurves{});
    EXPECT_EQ(wxColour(pane.GetRed(0, 0), pane.GetGreen(0, 0), pane.GetBlue(0, 0)), wxColour(0, 168, 185));
    EXPECT_EQ(BoxOf(pane, wxColour(0, 140, 160)).GetTop(), 1);
    // Level 10 falls on column 10 * 180 / 256 = 7.
    const int bar = LiveHistogramX(10, 180);
    EXPECT_EQ(wxColour(pane.GetRed(bar, 1), pane.GetGreen(bar, 1), pane.GetBlue(bar, 1)), wxColour(90, 90, 90));
    EXPECT_EQ(BoxOf(pane, wxColour(255, 0, 0)).GetTop(), 0);    // clipped at the top edge
    EXPECT_FALSE(BoxOf(pane, wxColour(20, 255, 20)).IsEmpty());
    EXPECT_FALSE(BoxOf(pane, wxColour(0, 0, 255)).IsEmpty());

    // A default LiveHistogramCurves shows all four curves, as the first pane proves, so only the
    // two switched off here may vanish.
    LiveHistogramCurves noRed;
    noRed.red = false;
    noRed.intensity = false;
    wxImage second(180, 100);
    DrawLiveHistogram(second, counts.data(), 3328, noRed);
    EXPECT_TRUE(BoxOf(second, wxColour(255, 0, 0)).IsEmpty());
    EXPECT_TRUE(BoxOf(second, wxColour(90, 90, 90)).IsEmpty());
}

TEST(LiveViewOverlays, ASegmentToAPointAboveThePaneKeepsItsSlopeUpToTheEdge)
{
    // 2560 pixels across: level i at x = 10 i. Red rises from 0 at level 0
    // to `peak` at level 1 and stays there, so the one red segment in the
    // pane runs from (0, 100) towards (10, y(peak)).
    const struct
    {
        uint32_t peak;
        int topRowX;   // where the segment leaves the pane
    } cases[] = {
        {2 * 3328, 5},        // y(peak) = -100: crosses the top edge half way
        {4 * 3328, 3},        // y(peak) = -300: a quarter of the way (2.5, rounded)
        {0xFFFFFFFFu, 0},     // about 129 million pixels up: all but upright
    };
    for (const auto& c : cases)
    {
        std::vector<uint32_t> counts(256 * 4, 0);
        for (int level = 1; level < 256; ++level)
            counts[size_t(level) * 4 + 1] = c.peak;
        LiveHistogramCurves redOnly;
        redOnly.intensity = redOnly.green = redOnly.blue = false;
        wxImage pane(2560, 100);
        DrawLiveHistogram(pane, counts.data(), 3328, redOnly);
        const double run = 10.0 / double(100 - LiveHistogramY(c.peak, 100, 3328));   // x per pixel up
        for (int y = 0; y < 100; ++y)
        {
            const wxRect row = BoxOf(pane.GetSubImage(wxRect(0, y, 2560, 1)), kEvfRedCurve);
            ASSERT_FALSE(row.IsEmpty()) << "peak " << c.peak << ": no red in row " << y;
            // On the straight line from (0, 100), to within a pixel.
            const double x = run * (100 - y);
            EXPECT_LE(std::abs(row.GetLeft() - x), 1.0) << "peak " << c.peak << " row " << y;
            EXPECT_LE(std::abs(row.GetRight() - x), 1.0) << "peak " << c.peak << " row " << y;
            if (y == 0)
            {
                EXPECT_EQ(row.GetLeft(), c.topRowX) << c.peak;
            }
        }
    }

    // Luminance bars far above full scale fill their column to the top.
    std::vector<uint32_t> counts(256 * 4, 0);
    counts[7 * 4] = 0xFFFFFFFFu;
    wxImage pane(180, 100);
    LiveHistogramCurves barsOnly;
    barsOnly.red = barsOnly.green = barsOnly.blue = false;
    DrawLiveHistogram(pane, counts.data(), 3328, barsOnly);
    EXPECT_EQ(BoxOf(pane, kEvfLuminanceBars), wxRect(LiveHistogramX(7, 180), 0, 1, 100));
}

TEST(LiveViewOverlays, SensorSizeAndFullScalePerBody)
{
    // Each row names the model flag through a pointer to member, so one loop can set a different
    // flag for each body.
    const struct
    {
        bool CCamera::*model;
        wxSize sensor;
        uint32_t fullScale;
    } bodies[] = {
        {&CCamera::m_is1DsMkIII, {5616, 3744}, 36864}, {&CCamera::m_is450D, {4272, 2848}, 3328},
        {&CCamera::m_is500D, {4752, 3168}, 6656},      {&CCamera::m_is550D, {5184, 3456}, 6656},
        {&CCamera::m_is50D, {4752, 3168}, 8192},       {&CCamera::m_is7D, {5184, 3456}, 8192},
        {&CCamera::m_is5DMkII, {5616, 3744}, 8192},    {&CCamera::m_is1DMkIII, {3888, 2592}, 36864},
        {&CCamera::m_is1DMkIV, {3888, 2592}, 36864},   {&CCamera::m_is40D, {3888, 2592}, 36864},
        {&CCamera::m_is1000D, {3888, 2592}, 3328},
    };
    for (const auto& body : bodies)
    {
        // A fresh camera each time keeps the flag of an earlier row from deciding the result.
        CCamera camera(nullptr, nullptr);
        camera.*body.model = true;
        EXPECT_EQ(EvfSensorSize(camera), body.sensor) << body.fullScale;
        EXPECT_EQ(LiveHistogramFullScale(camera), body.fullScale) << body.sensor.x;
    }
    // Degrees count clockwise, so the counter-clockwise quarter of orientation 1 is 270.
    const struct
    {
        int orientation;
        int rotation;
    } turns[] = {{0, 0}, {1, 270}, {2, 90}, {3, 180}, {4, 0}};
    for (const auto& t : turns)
        EXPECT_EQ(EvfRotation(t.orientation), t.rotation) << t.orientation;
}

TEST(LiveViewOverlays, AFrameIsFittedTurnedAndDrawnOver)
{
    sdksim::EvfFrameInfo info;
    info.zoomSpaceWidth = k450D.x;
    info.zoomSpaceHeight = k450D.y;
    const std::vector<uint8_t> jpeg = sdksim::MakeEvfFrame(info).jpeg;

    EvfFrameSettings settings;
    settings.paneWidth = 600;
    settings.paneHeight = 400;
    settings.grid = true;
    settings.gridColour = wxColour(255, 0, 255);
    settings.zoomFrame = true;
    settings.zoomPosition = {2136, 1424};
    settings.sensor = k450D;
    const wxImage whole = MakeEvfFramePicture(jpeg.data(), jpeg.size(), settings);
    ASSERT_TRUE(whole.IsOk());
    EXPECT_EQ(whole.GetSize(), wxSize(600, 398));
    EXPECT_FALSE(BoxOf(whole, wxColour(255, 0, 255)).IsEmpty());
    EXPECT_EQ(BoxOf(whole, *wxWHITE).GetLeft(), 299);   // the zoom frame's white edge

    settings.magnified = true;
    const wxImage magnified = MakeEvfFramePicture(jpeg.data(), jpeg.size(), settings);
    EXPECT_TRUE(BoxOf(magnified, wxColour(255, 0, 255)).IsEmpty());
    EXPECT_TRUE(BoxOf(magnified, *wxWHITE).IsEmpty());   // no zoom frame either
    settings.magnified = false;

    // Turned views: the frame of the magnified area turns with the picture
    // (265 x 400, frame 53 x 80; its white edge a pixel outside).
    settings.grid = false;
    const struct
    {
        int orientation;
        bool mirror;
        wxRect whiteEdge;
    } turned[] = {
        {1, false, {131, 119, 55, 82}},
        {1, true, {79, 119, 55, 82}},
        {2, false, {79, 199, 55, 82}},
        {2, true, {131, 199, 55, 82}},
    };
    for (const auto& t : turned)
    {
        settings.orientation = t.orientation;
        settings.mirror = t.mirror;
        const wxImage picture = MakeEvfFramePicture(jpeg.data(), jpeg.size(), settings);
        ASSERT_EQ(picture.GetSize(), wxSize(265, 400));
        EXPECT_EQ(BoxOf(picture, *wxWHITE), t.whiteEdge) << t.orientation << (t.mirror ? " mirrored" : "");
    }
    settings.mirror = false;
    settings.grid = true;

    settings.orientation = 1;
    EXPECT_EQ(MakeEvfFramePicture(jpeg.data(), jpeg.size(), settings).GetSize(), wxSize(265, 400));
    settings.paneWidth = 0;
    EXPECT_FALSE(MakeEvfFramePicture(jpeg.data(), jpeg.size(), settings).IsOk());
    settings.paneWidth = 600;
    const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2));
    EXPECT_FALSE(MakeEvfFramePicture(cut.data(), cut.size(), settings).IsOk());
}
