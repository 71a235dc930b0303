// varlen-test: sanitize
#include <gtest/gtest.h>

#include "image/Exif.h"
#include "image/FocusPoints.h"
#include "sdk/builder/FileBuilder.h"

#include <vector>

namespace {

// Only the model is filled in; the tests rely on the other inputs defaulting to values that light
// no point.
FocusPointInputs Body(const char* model)
{
    FocusPointInputs in;
    in.model = model;
    return in;
}

// at() throws when the layout has fewer points than asked for, so a short layout fails the test
// instead of being read past its end.
std::vector<int> Xs(const FocusPointLayout& layout, size_t from, size_t count)
{
    std::vector<int> xs;
    for (size_t i = from; i < from + count; ++i)
        xs.push_back(layout.points.at(i).x);
    return xs;
}

std::vector<bool> InFocus(const FocusPointLayout& layout)
{
    std::vector<bool> lit;
    for (const FocusPointBox& p : layout.points)
        lit.push_back(p.inFocus);
    return lit;
}

}  // namespace

// Points are numbered from the top one, 0, to the bottom one, 18, with 6 to 12 forming the middle
// row. Places mirror about the centre of the frame: 1220 + 3964 = 5184 across and 988 + 2468 =
// 3456 down.
TEST(FocusPoints, SevenDLayoutOnAFullSizePicture)
{
    const FocusPointLayout layout = LayoutFocusPoints(Body("Canon EOS 7D"), 5184, 3456);
    ASSERT_EQ(layout.points.size(), 19u);
    EXPECT_EQ(layout.circleRadius, 0);
    for (const FocusPointBox& p : layout.points) {
        EXPECT_EQ(p.width, 218);
        EXPECT_EQ(p.height, 263);
    }
    EXPECT_EQ(layout.points[0].x, 2592);
    EXPECT_EQ(layout.points[0].y, 988);
    EXPECT_EQ(Xs(layout, 6, 7), (std::vector<int>{ 1220, 1702, 2194, 2592, 2990, 3482, 3964 }));
    for (size_t i = 6; i < 13; ++i)
        EXPECT_EQ(layout.points[i].y, 1728);
    EXPECT_EQ(layout.points[18].x, 2592);
    EXPECT_EQ(layout.points[18].y, 2468);

    // Bit 7 is the centre, bit 14 the top point.
    FocusPointInputs in = Body("Canon EOS 7D");
    in.afPoints2 = (1u << 7) | (1u << 14);
    const std::vector<bool> lit = InFocus(LayoutFocusPoints(in, 5184, 3456));
    // Bit order is not drawing order: bit 7 lights index 9, the middle of the row 6 to 12, and bit
    // 14 lights index 0.
    for (size_t i = 0; i < lit.size(); ++i)
        EXPECT_EQ(lit[i], i == 0 || i == 9) << i;
}

TEST(FocusPoints, FortyFivePointLayoutAndItsTwoNumberings)
{
    const FocusPointLayout layout = LayoutFocusPoints(Body("Canon EOS-1D Mark III"), 5184, 3456);
    ASSERT_EQ(layout.points.size(), 45u);
    // The rows hold 7, 10, 11, 10 and 7 points, so their first indices are the running sums 0, 7,
    // 17, 28 and 38. Heights mirror too: 997 + 2459 = 3456.
    const int rowStarts[] = { 0, 7, 17, 28, 38 };
    const int rowYs[] = { 997, 1368, 1728, 2088, 2459 };
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(layout.points[rowStarts[r]].y, rowYs[r]) << r;
    for (const FocusPointBox& p : layout.points) {
        EXPECT_EQ(p.width, 172);
        EXPECT_EQ(p.height, 243);
    }
    EXPECT_EQ(layout.points[0].x, 1765);
    EXPECT_EQ(layout.points[17].x, 1253);

    // Mask bit 10 (byte 1, bit 2): the fourth point of row 2 when numbered
    // contiguously, the first of row 1 when gapped.
    struct Case
    {
        const char* model;
        size_t litPoint;
    };
    const Case cases[] = {
        { "Canon EOS-1D Mark III", 10 },
        { "Canon EOS-1Ds Mark III", 10 },
        { "Canon EOS-1D Mark IV", 0 },
        { "Canon EOS-1D Mark II N", 0 },
        { "Canon EOS-1Ds Mark II", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        FocusPointInputs in = Body(c.model);
        in.afPointMask[1] = 0x04;
        const std::vector<bool> lit = InFocus(LayoutFocusPoints(in, 5184, 3456));
        ASSERT_EQ(lit.size(), 45u);
        for (size_t i = 0; i < lit.size(); ++i)
            EXPECT_EQ(lit[i], i == c.litPoint) << i;
    }
    // Gapped numbering reaches bit 58 for the last point.
    FocusPointInputs in = Body("Canon EOS-1D Mark IV");
    // Byte 7, bit 2 is 7 x 8 + 2 = 58. Contiguous numbering would end at bit 44 for 45 points, so
    // this bit has a point only when the numbering is gapped.
    in.afPointMask[7] = 0x04;
    EXPECT_TRUE(InFocus(LayoutFocusPoints(in, 5184, 3456)).back());
}

// Several names here begin with another one: "5D Mark II" with "5D", "REBEL XSi" with "REBEL XS".
// The XSi has 9 points and the XS 7, so a longer name must not be taken for the shorter one it
// starts with. Unknown and empty names give a layout without points.
TEST(FocusPoints, LayoutChosenByModelName)
{
    struct Case
    {
        const char* model;
        size_t points;
        int circleRadius;  // for a 3000 x 2000 frame
    };
    const Case cases[] = {
        { "Canon EOS-1D Mark II", 45, 0 },
        { "eos-1d mark iii", 0, 0 },               // the name must not start with it
        { "Canon EOS 60D", 0, 0 },
        { "", 0, 0 },
        { "Canon EOS 350D DIGITAL", 7, 0 },
        { "Canon EOS 10D", 7, 330 },                // 3000 x 11 / 100
        { "Canon EOS 300D DIGITAL", 7, 0 },
        { "Canon EOS DIGITAL REBEL", 7, 0 },
        { "Canon EOS DIGITAL REBEL XS", 7, 0 },    // 1000D
        { "Canon EOS 1000D", 7, 0 },
        { "Canon EOS D30", 3, 400 },                // 3000 x 10 / 75
        { "Canon EOS D60", 3, 400 },
        { "Canon EOS 7D", 19, 0 },
        { "Canon EOS 20D", 9, 345 },                // 3000 x 23 / 200
        { "Canon EOS 40D", 9, 250 },                // 3000 x 23 / 275
        { "Canon EOS 50D", 9, 250 },
        { "Canon EOS DIGITAL REBEL XSi", 9, 250 },  // 450D
        { "Canon EOS 500D", 9, 250 },
        { "Canon EOS 550D", 9, 250 },
        { "Canon EOS 400D DIGITAL", 9, 0 },
        { "Canon EOS 5D Mark II", 9, 219 },         // 3000 x 73 / 1000
        { "Canon EOS 5D", 9, 219 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const FocusPointLayout layout = LayoutFocusPoints(Body(c.model), 3000, 2000);
        EXPECT_EQ(layout.points.size(), c.points);
        // Radii are whole-number divisions of the scaled width: 3000 x 23 / 275 is 250.9 and gives
        // 250.
        EXPECT_EQ(layout.circleRadius, c.circleRadius);
        for (const FocusPointBox& p : layout.points)
            EXPECT_FALSE(p.inFocus);
    }
}

TEST(FocusPoints, SevenPointBitOrders)
{
    // Which point each set bit lights, in drawing order:
    // far left, left, centre, right, far right, top, bottom.
    struct Case
    {
        const char* model;
        // Indexed by point and holding the bit: on the 350D the bottom point, index 6, belongs to
        // bit 0.
        std::vector<int> bitOfPoint;
    };
    const Case cases[] = {
        { "Canon EOS 350D DIGITAL", { 1, 2, 3, 4, 5, 6, 0 } },
        { "Canon EOS 10D", { 6, 5, 3, 1, 0, 4, 2 } },
        { "Canon EOS DIGITAL REBEL", { 6, 5, 3, 1, 0, 4, 2 } },
        { "Canon EOS DIGITAL REBEL XS", { 5, 3, 0, 4, 6, 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Bits are set one at a time, because setting several at once would hide a swapped pair.
        for (size_t point = 0; point < 7; ++point) {
            FocusPointInputs in = Body(c.model);
            in.afPoints1 = 1u << c.bitOfPoint[point];
            const std::vector<bool> lit = InFocus(LayoutFocusPoints(in, 3000, 2000));
            ASSERT_EQ(lit.size(), 7u);
            for (size_t i = 0; i < 7; ++i)
                EXPECT_EQ(lit[i], i == point) << "bit " << c.bitOfPoint[point] << " point " << i;
        }
    }
    // Places and boxes: bw = (82 W + 41) / 2464, bh = (116 H + 58) / 1648.
    const FocusPointLayout layout = LayoutFocusPoints(Body("Canon EOS 350D DIGITAL"), 3000, 2000);
    // With W = 3000 and H = 2000, bw = 246041 / 2464 = 99 and bh = 232058 / 1648 = 140, both cut
    // to whole numbers. Side points are bw wide and bh high, the top and bottom points bh wide and
    // bw high, and the centre is a square of bh.
    const int expected[7][4] = {
        { 500, 1000, 99, 140 }, { 900, 1000, 99, 140 }, { 1500, 1000, 140, 140 }, { 2100, 1000, 99, 140 },
        { 2500, 1000, 99, 140 }, { 1500, 500, 140, 99 }, { 1500, 1500, 140, 99 },
    };
    for (int i = 0; i < 7; ++i) {
        const FocusPointBox& p = layout.points[i];
        EXPECT_EQ((std::vector<int>{ p.x, p.y, p.width, p.height }),
                  (std::vector<int>(expected[i], expected[i] + 4))) << i;
    }
}

TEST(FocusPoints, NinePointBodiesAndTheFiveD)
{
    // Drawing order: left, centre, right, top, bottom, upper left, upper
    // right, lower left, lower right.
    const FocusPointLayout markII = LayoutFocusPoints(Body("Canon EOS 5D Mark II"), 3000, 2000);
    const FocusPointLayout fiveD = LayoutFocusPoints(Body("Canon EOS 5D"), 3000, 2000);
    const FocusPointLayout forty = LayoutFocusPoints(Body("Canon EOS 40D"), 3000, 2000);
    // L = 63, S = 42; 336-unit distances a 866, b 1196, c 723, e 848.
    const int markIIPlaces[9][4] = {
        { 866, 1000, 42, 63 }, { 1500, 1000, 63, 63 }, { 2134, 1000, 42, 63 }, { 1500, 723, 63, 42 },
        { 1500, 1277, 63, 42 }, { 1196, 848, 42, 63 }, { 1804, 848, 42, 63 }, { 1196, 1152, 42, 63 },
        { 1804, 1152, 42, 63 },
    };
    // 267-unit distances: a 696, b 1000, c 561, e 775.
    const int fortyPlaces[9][2] = {
        { 696, 1000 }, { 1500, 1000 }, { 2304, 1000 }, { 1500, 561 }, { 1500, 1439 },
        { 1000, 775 }, { 2000, 775 }, { 1000, 1225 }, { 2000, 1225 },
    };
    ASSERT_EQ(markII.points.size(), 9u);
    ASSERT_EQ(fiveD.points.size(), 9u);
    ASSERT_EQ(forty.points.size(), 9u);
    // The places mirror about the centre: on the Mark II 3000 - 866 = 2134 and 2000 - 723 = 1277,
    // on the 40D 3000 - 696 = 2304 and 2000 - 561 = 1439. The 5D must share the Mark II's places,
    // although its bits are numbered differently.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const FocusPointBox& p = markII.points[i];
        EXPECT_EQ((std::vector<int>{ p.x, p.y, p.width, p.height }),
                  (std::vector<int>(markIIPlaces[i], markIIPlaces[i] + 4)));
        EXPECT_EQ(fiveD.points[i].x, p.x);
        EXPECT_EQ(fiveD.points[i].y, p.y);
        EXPECT_EQ(forty.points[i].x, fortyPlaces[i][0]);
        EXPECT_EQ(forty.points[i].y, fortyPlaces[i][1]);
    }

    struct Case
    {
        const char* model;
        // True for the body whose points are read from afPoints3; the other two use afPoints2.
        bool useFiveDField;
        std::vector<int> bitOfPoint;
    };
    const Case cases[] = {
        { "Canon EOS 40D", false, { 3, 4, 5, 0, 8, 1, 2, 6, 7 } },
        { "Canon EOS 5D Mark II", false, { 3, 4, 5, 0, 8, 1, 2, 6, 7 } },
        { "Canon EOS 5D", true, { 0, 8, 4, 2, 6, 1, 3, 7, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        for (size_t point = 0; point < 9; ++point) {
            FocusPointInputs in = Body(c.model);
            (c.useFiveDField ? in.afPoints3 : in.afPoints2) = 1u << c.bitOfPoint[point];
            // The other field is ignored.
            (c.useFiveDField ? in.afPoints2 : in.afPoints3) = 0x1FF;
            // 0x1FF sets the nine bits 0 to 8 of the field that must not count, so reading it or
            // merging it in would light the whole layout.
            const std::vector<bool> lit = InFocus(LayoutFocusPoints(in, 3000, 2000));
            for (size_t i = 0; i < 9; ++i)
                EXPECT_EQ(lit[i], i == point) << "point " << i;
        }
    }
}

// With 3 as the top hex digit the low bits choose the points: 4 is left, 2 middle and 1 right, so
// 0x3005 lights left and right. 0x1007 lights just the middle and 0x2007 nothing, although the
// same three low bits are set in both.
TEST(FocusPoints, DThirtyPointUsed)
{
    struct Case
    {
        uint32_t used;
        std::vector<bool> lit;  // left, middle, right
    };
    const Case cases[] = {
        { 0x3005, { true, false, true } },
        { 0x3002, { false, true, false } },
        { 0x1007, { false, true, false } },
        { 0x2007, { false, false, false } },
        { 0x0000, { false, false, false } },
    };
    for (const Case& c : cases) {
        FocusPointInputs in = Body("Canon EOS D30");
        in.afPoints4 = c.used;
        const FocusPointLayout layout = LayoutFocusPoints(in, 3000, 2000);
        EXPECT_EQ(InFocus(layout), c.lit) << std::hex << c.used;
        EXPECT_EQ(Xs(layout, 0, 3), (std::vector<int>{ 1000, 1500, 2000 }));
    }
}

TEST(FocusPoints, TurnedBitmapsPlaceEachOutline)
{
    // A box holds the centre of a point, an outline its upper left corner, so half the size comes
    // off: 218 / 2 = 109 and 263 / 2 = 131, cut down. At 90 degrees left becomes 3456 - 988 - 131
    // = 2337 and top 2592 - 109 = 2483, and width and height change places.
    const FocusPointBox top = { 2592, 988, 218, 263, false };  // the 7D's top point
    // Off the frame's vertical centre line, where a mirrored turn shows.
    const FocusPointBox middleRow = { 1702, 1728, 218, 263, false };
    // The first point lies at half the width, so its outline's top is 2483 at both 90 and 270
    // degrees. The second tells a mirrored turn apart: at 270 its top is 5184 - 1702 - 109 = 3373,
    // where a mirror would give 1702 - 109 = 1593.
    struct Case
    {
        FocusPointBox box;
        int rotation;
        FocusOutline outer;
    };
    const Case cases[] = {
        { top, 0, { 2592 - 109, 988 - 131, 218, 263 } },
        { top, 90, { 2337, 2483, 263, 218 } },  // (3456 - 988 - 131, 2592 - 109)
        { top, 180, { 5184 - 2592 - 109, 3456 - 988 - 131, 218, 263 } },
        { top, 270, { 988 - 131, 5184 - 2592 - 109, 263, 218 } },
        { middleRow, 180, { 5184 - 1702 - 109, 3456 - 1728 - 131, 218, 263 } },
        { middleRow, 270, { 1728 - 131, 5184 - 1702 - 109, 263, 218 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.box.x << " at " << c.rotation);
        FocusOutline o;
        ASSERT_TRUE(MapFocusPoint(c.box, 5184, 3456, c.rotation, &o));
        EXPECT_EQ((std::vector<int>{ o.left, o.top, o.across, o.down }),
                  (std::vector<int>{ c.outer.left, c.outer.top, c.outer.across, c.outer.down }));
    }
    FocusOutline unused;
    // An angle of 45 degrees is refused through the return value, so a caller must test that
    // before using the outline.
    EXPECT_FALSE(MapFocusPoint(top, 5184, 3456, 45, &unused));

    // The box is the square around the circle: 1500 - 219 = 1281, 1000 - 219 = 781 and 2 x 219 =
    // 438 a side. A turn by 270 makes the frame 2000 x 3000, which swaps the corner's two numbers.
    const FocusOutline level = CentreCircleBox(3000, 2000, 219, 180);
    EXPECT_EQ((std::vector<int>{ level.left, level.top, level.across, level.down }),
              (std::vector<int>{ 1281, 781, 438, 438 }));
    const FocusOutline turned = CentreCircleBox(3000, 2000, 219, 270);
    EXPECT_EQ((std::vector<int>{ turned.left, turned.top, turned.across, turned.down }),
              (std::vector<int>{ 781, 1281, 438, 438 }));
}

TEST(FocusPoints, InputsComeFromTheExifRecord)
{
    // Distinct values in the four fields reveal a swap, and the last mask byte, 0x10 + 7 = 0x17,
    // shows that the copy reaches the end of the array.
    Exif exif;
    exif.m_model = "Canon EOS-1D Mark IV";
    exif.m_afPoints1 = 1;
    exif.m_afPoints2 = 2;
    exif.m_afPoints3 = 3;
    exif.m_afPoints4 = 4;
    for (int i = 0; i < 8; ++i)
        exif.m_afPointMask[i] = static_cast<unsigned char>(0x10 + i);
    const FocusPointInputs in = FocusPointInputs::FromExif(exif);
    EXPECT_EQ(in.model, "Canon EOS-1D Mark IV");
    EXPECT_EQ(in.afPoints1, 1u);
    EXPECT_EQ(in.afPoints2, 2u);
    EXPECT_EQ(in.afPoints3, 3u);
    EXPECT_EQ(in.afPoints4, 4u);
    EXPECT_EQ(in.afPointMask[7], 0x17);
}

TEST(FocusPoints, InFocusPointsOfCameraFilesReachTheOverlay)
{
    // The camera stores the points where its model's reader looks; the
    // overlay lights the same point.
    struct Case
    {
        const char* model;
        // For the D30 this is the field's full value: 3 as the top digit plus the low bit of the
        // left point. The other rows set a single bit, numbered as that model's own layout
        // expects.
        uint64_t bits;
        size_t litPoint;
    };
    const Case cases[] = {
        { "Canon EOS 7D", 1u << 7, 9 },
        { "Canon EOS 40D", 1u << 4, 1 },
        { "Canon EOS 50D", 1u << 4, 1 },
        { "Canon EOS 20D", 1u << 4, 1 },
        { "Canon EOS 450D", 1u << 4, 1 },
        { "Canon EOS 500D", 1u << 4, 1 },
        { "Canon EOS 400D DIGITAL", 1u << 4, 1 },
        { "Canon EOS 5D Mark II", 1u << 4, 1 },
        { "Canon EOS 5D", 1u << 8, 1 },
        { "Canon EOS 350D DIGITAL", 1u << 3, 2 },
        { "Canon EOS 10D", 1u << 3, 2 },
        { "Canon EOS 1000D", 1u << 0, 2 },
        { "Canon EOS-1D Mark III", 1u << 10, 10 },
        { "Canon EOS-1D Mark IV", 1u << 10, 0 },
        { "Canon EOS D30", 0x3004, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        FileBuilder::ExifFields fields;
        fields.model = c.model;
        // The place the bits are stored in depends on the model in fields, so fields.model has to
        // be set first.
        FileBuilder::SetInFocusPoints(fields, c.bits);
        const std::vector<uint8_t> jpeg = FileBuilder::BuildJpeg(fields);
        const Exif exif(jpeg.data(), jpeg.size());
        const std::vector<bool> lit =
            InFocus(LayoutFocusPoints(FocusPointInputs::FromExif(exif), fields.width, fields.height));
        // Without this an empty layout would skip the loop below and pass.
        ASSERT_GT(lit.size(), c.litPoint);
        for (size_t i = 0; i < lit.size(); ++i)
            EXPECT_EQ(lit[i], i == c.litPoint) << i;
    }
}
