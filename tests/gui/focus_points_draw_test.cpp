/*
 * Draws autofocus point outlines on plain white bitmaps and checks single pixels, so each expected
 * coordinate can be worked out by hand. A hand-filled Exif supplies the camera model and the
 * in-focus mask, and DrawFocusPoints gets the rotation as a separate argument. The last test takes
 * the full route instead: a built CR2 is parsed into an Exif, its embedded picture is decoded at
 * the parsed rotation, and the outlines go on top of the result.
 */
#include <gtest/gtest.h>

#include "image/Exif.h"
#include "image/FocusPoints.h"
#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "sdk/builder/FileBuilder.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstring>
#include <memory>

namespace {

wxBitmap WhiteBitmap(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    return wxBitmap(image);
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Bit 7 of the mask is the centre point in these tests, so 1u << 7 puts only that one in focus;
// the model name has to match for outlines to be drawn.
Exif SevenD(uint32_t inFocus)
{
    Exif exif;
    exif.m_model = "Canon EOS 7D";
    exif.m_afPoints2 = inFocus;
    return exif;
}

const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kGrey(80, 80, 80);
const wxColour kDarkRed(180, 0, 0);
const wxColour kRed(255, 0, 0);

}  // namespace

TEST(FocusPointsDraw, OutlinesInFocusRedOthersBlackAndGrey)
{
    // 7D on 600 x 400: boxes 25 x 30; centre point (300, 200), top point (300, 114).
    wxBitmap bitmap = WhiteBitmap(600, 400);
    DrawFocusPoints(&bitmap, SevenD(1u << 7), 0);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(At(image, 300, 185), kDarkRed);  // outer top edge of (288, 185, 25, 30)
    EXPECT_EQ(At(image, 300, 186), kRed);      // inner one pixel inside
    EXPECT_EQ(At(image, 288, 200), kDarkRed);  // outer left edge
    EXPECT_EQ(At(image, 300, 200), kWhite);    // the picture shows through
    // The top point's box is 30 high around y = 114, so its outer edge lies at 114 - 15 = 99 and
    // the grey inner line one row below.
    EXPECT_EQ(At(image, 300, 99), kBlack);     // top point, not in focus
    EXPECT_EQ(At(image, 300, 100), kGrey);
    EXPECT_EQ(At(image, 5, 5), kWhite);
}

TEST(FocusPointsDraw, TurnedBitmapGetsTurnedOutlines)
{
    // The same picture turned a quarter clockwise: 400 x 600. The centre
    // point's outline starts at (400 - 200 - 15, 300 - 12) and spans 30 across, 25 down.
    wxBitmap bitmap = WhiteBitmap(400, 600);
    DrawFocusPoints(&bitmap, SevenD(1u << 7), 90);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(At(image, 200, 288), kDarkRed);  // top edge
    EXPECT_EQ(At(image, 200, 289), kRed);
    EXPECT_EQ(At(image, 215, 300), kDarkRed);  // right edge
    EXPECT_EQ(At(image, 200, 300), kWhite);
}

TEST(FocusPointsDraw, CentreCircleIsGrey)
{
    // 40D: radius 600 x 23 / 275 = 50 around (300, 200).
    Exif exif;
    exif.m_model = "Canon EOS 40D";
    wxBitmap bitmap = WhiteBitmap(600, 400);
    DrawFocusPoints(&bitmap, exif, 0);
    const wxImage image = bitmap.ConvertToImage();
    // The ring's top is at 200 - 50 = 150. Only a bound and equal red and blue are asked for, so
    // the exact shade may vary; 20 pixels further in, the picture is untouched.
    EXPECT_LT(image.GetRed(300, 150), 200);
    EXPECT_EQ(image.GetRed(300, 150), image.GetBlue(300, 150));
    EXPECT_EQ(At(image, 300, 170), kWhite);
}

TEST(FocusPointsDraw, UnknownBodiesAndOddRotationsLeaveTheBitmapAlone)
{
    const wxImage before = WhiteBitmap(120, 80).ConvertToImage();
    struct Case
    {
        const char* model;
        int rotation;
    };
    // Two models without a point layout, then a known model with a rotation that is no quarter
    // turn.
    const Case cases[] = { { "Canon EOS 60D", 0 }, { "", 0 }, { "Canon EOS 7D", 45 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        wxBitmap bitmap = WhiteBitmap(120, 80);
        Exif exif;
        exif.m_model = c.model;
        DrawFocusPoints(&bitmap, exif, c.rotation);
        const wxImage after = bitmap.ConvertToImage();
        // wxImage holds three bytes per pixel, so this compares the whole picture and not just
        // samples.
        EXPECT_EQ(0, memcmp(before.GetData(), after.GetData(), 120 * 80 * 3));
    }
    // A null bitmap must simply be accepted; returning without a crash is the whole check.
    DrawFocusPoints(nullptr, SevenD(0), 0);
}

TEST(FocusPointsDraw, OnABitmapDecodedFromACameraFile)
{
    FileBuilder::ExifFields fields;
    fields.model = "Canon EOS 7D";
    fields.width = 960;
    fields.height = 640;
    // Orientation 6 is parsed as a rotation of 90. The 960 x 640 picture then stands 640 x 960 and
    // fits 400 x 600 exactly, at a scale of 0.625, so the pixel positions of the turned test above
    // hold here too.
    fields.orientation = 6;
    FileBuilder::SetInFocusPoints(fields, 1u << 7);
    const std::vector<uint8_t> cr2 = FileBuilder::BuildCr2(fields);
    Exif exif(cr2.data(), cr2.size());
    ASSERT_EQ(exif.m_rotation, 90);

    Histogram histogram;
    std::unique_ptr<wxBitmap> bitmap(
        jpeg_to_bitmap(cr2.data(), cr2.size(), &histogram, exif.m_rotation, 400, 600, false, 0, false));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 400);
    EXPECT_EQ(bitmap->GetHeight(), 600);
    // Every pixel of the scaled result is counted once, not every pixel of the source.
    EXPECT_EQ(histogram.Count(), 400u * 600u);
    DrawFocusPoints(bitmap.get(), exif, exif.m_rotation);
    const wxImage image = bitmap->ConvertToImage();
    EXPECT_EQ(At(image, 200, 288), kDarkRed);
}
