/*
 * Checks the JPEG decoder through its wxImage entry points, from memory and from a file, by
 * encoding synthetic pictures and comparing the size, pixels and histogram of what comes back.
 * GreyJpeg and FlatGrey build the input, and Decode passes it on with defaults for whatever a test
 * leaves out. The expected numbers rest on one order of steps: scaled decode, fit into the box,
 * counting, then grey and sharpening, with mirroring after the turn.
 */
#include <gtest/gtest.h>

#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "sdk/builder/FileBuilder.h"
#include "sdk/builder/JpegEncoder.h"
#include "support/TempDir.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The callback is a plain function pointer, so a lambda passed here must capture nothing. The
// buffer holds one byte per pixel, rows top to bottom without padding, matching the single
// component given to the encoder.
std::vector<unsigned char> GreyJpeg(int width, int height, unsigned char (*value)(int x, int y))
{
    std::vector<unsigned char> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = value(x, y);
    return FileBuilder::EncodeJpeg(pixels, width, height, 1, JCS_GRAYSCALE, 100);
}

std::vector<unsigned char> FlatGrey(int width, int height)
{
    return GreyJpeg(width, height, [](int, int) -> unsigned char { return 128; });
}

// The argument order differs from jpeg_to_image, where histogram and rotation come before the box;
// here the box comes first so that the rest can be left out.
wxImage Decode(const std::vector<unsigned char>& jpeg, int maxWidth, int maxHeight, int rotation = 0,
               Histogram* histogram = nullptr, bool grey = false, int sharpen = 0, bool mirror = false)
{
    return jpeg_to_image(jpeg.data(), jpeg.size(), histogram, rotation, maxWidth, maxHeight, grey, sharpen,
                         mirror);
}

}  // namespace

TEST(JpegDecoder, ScalesFitsAndTurnsACameraSizedPicture)
{
    const std::vector<unsigned char> jpeg = FlatGrey(3888, 2592);
    struct Case
    {
        int rotation, maxWidth, maxHeight;
        int width, height;
    };
    // In the last row the box becomes 800 x 600 for the unturned picture, which fits as 800 x 533
    // and comes out as 533 x 800 after the quarter turn.
    const Case cases[] = {
        { 0, 800, 600, 800, 533 },    // decoded at 1/4 (972 x 648), then 800 x 648 / 972
        { 90, 800, 600, 400, 600 },   // the box is for the turned picture: 600 x 400, turned
        { 180, 800, 600, 800, 533 },
        { 270, 800, 600, 400, 600 },
        { 90, 600, 800, 533, 800 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " into " << c.maxWidth << "x" << c.maxHeight);
        Histogram histogram;
        const wxImage image = Decode(jpeg, c.maxWidth, c.maxHeight, c.rotation, &histogram);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        // The count matches the shrunken picture, 800 x 533 = 426400 pixels in the first case, and
        // not the 3888 x 2592 of the source.
        EXPECT_EQ(histogram.Count(), unsigned(c.width * c.height));
    }

    // 3890 / 4 rounds up: decoded 973 x 648, so 532 = 800 x 648 / 973 (972 would give 533).
    const wxImage odd = Decode(FlatGrey(3890, 2592), 800, 600);
    ASSERT_TRUE(odd.IsOk());
    EXPECT_EQ(odd.GetWidth(), 800);
    EXPECT_EQ(odd.GetHeight(), 532);
}

TEST(JpegDecoder, PicturesSmallerThanTheBoxKeepTheirSizeAndCountEveryPixel)
{
    const std::vector<unsigned char> jpeg = FlatGrey(64, 48);
    for (int box : { 64, 100, 100000 }) {
        Histogram histogram;
        const wxImage image = Decode(jpeg, box, box, 0, &histogram);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), 64);
        EXPECT_EQ(image.GetHeight(), 48);
        EXPECT_EQ(histogram.Count(), 64u * 48u);
    }
}

TEST(JpegDecoder, PreviewWindowBoxDecodesAtFullSize)
{
    // 100000 x 100000 overflowed 32-bit arithmetic.
    const std::vector<unsigned char> jpeg = FlatGrey(5616, 3744);
    const wxImage image = Decode(jpeg, 100000, 100000);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 5616);
    EXPECT_EQ(image.GetHeight(), 3744);
}

TEST(JpegDecoder, BoxesBelowOnePixelGiveNoPicture)
{
    const std::vector<unsigned char> jpeg = FlatGrey(64, 48);
    const int boxes[][2] = { { 0, 0 }, { 0, 600 }, { 800, 0 }, { -5, 10 }, { 10, -1 } };
    for (const auto& box : boxes) {
        Histogram histogram;
        EXPECT_FALSE(Decode(jpeg, box[0], box[1], 0, &histogram).IsOk()) << box[0] << "x" << box[1];
        // A refused box has to leave the histogram empty as well, so that counts do not appear
        // without a picture.
        EXPECT_EQ(histogram.Count(), 0u);
    }
    // One pixel is enough.
    const wxImage tiny = Decode(jpeg, 1, 1);
    // Keeping proportions, 48 rows scaled by 1 / 64 give 0.75 of a row, which is raised to one row
    // instead of dropping to none.
    ASSERT_TRUE(tiny.IsOk());
    EXPECT_EQ(tiny.GetWidth(), 1);
    EXPECT_EQ(tiny.GetHeight(), 1);
}

TEST(JpegDecoder, GreyscaleJpegDecodesToEqualChannels)
{
    const wxImage image = Decode(FlatGrey(16, 16), 100, 100);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(5, 5), 128);
    EXPECT_EQ(image.GetGreen(5, 5), 128);
    EXPECT_EQ(image.GetBlue(5, 5), 128);
}

TEST(JpegDecoder, HistogramDescribesThePictureBeforeGreyAndSharpening)
{
    std::vector<unsigned char> red(16 * 16 * 3);
    for (size_t i = 0; i < red.size(); i += 3) {
        red[i] = 220;
        red[i + 1] = 30;
        red[i + 2] = 30;
    }
    const std::vector<unsigned char> jpeg = FileBuilder::EncodeJpeg(red, 16, 16, 3, JCS_RGB, 100);
    Histogram histogram;
    // Grey is on and sharpening is 50; a flat picture has no edge for sharpening to act on, so the
    // result can still be checked against the plain mean.
    const wxImage image = Decode(jpeg, 100, 100, 0, &histogram, true, 50);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(8, 8), image.GetGreen(8, 8));
    EXPECT_EQ(image.GetRed(8, 8), image.GetBlue(8, 8));
    // 280 / 3 is 93 after truncation; the tolerance of 3 absorbs rounding in the JPEG coding.
    EXPECT_NEAR(image.GetRed(8, 8), (220 + 30 + 30) / 3, 3);
    // The counts saw the colour: red near 220, nothing of it near the grey.
    unsigned reds = 0;
    for (int i = 210; i <= 230; ++i)
        reds += histogram.GetRed(i);
    // A bin reads at most a fiftieth of the pixel count, here 256 / 50 = 5, so the sum is compared
    // with zero and not with 256.
    EXPECT_GT(reds, 0u);
    EXPECT_EQ(histogram.GetRed(93), 0u);
}

TEST(JpegDecoder, MirrorActsOnTheTurnedPicture)
{
    // Left half black, right half white, 8-pixel blocks so the edge survives.
    const std::vector<unsigned char> jpeg =
        GreyJpeg(16, 8, [](int x, int) -> unsigned char { return x < 8 ? 0 : 255; });
    const wxImage plain = Decode(jpeg, 100, 100, 0);
    EXPECT_LT(plain.GetRed(0, 0), 30);
    EXPECT_GT(plain.GetRed(15, 0), 225);
    const wxImage turned = Decode(jpeg, 100, 100, 180);
    EXPECT_GT(turned.GetRed(0, 0), 225);
    EXPECT_LT(turned.GetRed(15, 0), 30);
    const wxImage turnedMirrored = Decode(jpeg, 100, 100, 180, nullptr, false, 0, true);
    EXPECT_LT(turnedMirrored.GetRed(0, 0), 30);
    EXPECT_GT(turnedMirrored.GetRed(15, 0), 225);
    // A quarter turn puts the black half on top; mirroring left to right keeps it there.
    const wxImage quarter = Decode(jpeg, 100, 100, 90, nullptr, false, 0, true);
    ASSERT_EQ(quarter.GetWidth(), 8);
    ASSERT_EQ(quarter.GetHeight(), 16);
    // Mirroring before the turn would move the black half to the right, and the turn would then
    // bring it to the bottom, so these checks pin the order.
    EXPECT_LT(quarter.GetRed(0, 0), 30);
    EXPECT_GT(quarter.GetRed(0, 15), 225);
}

TEST(JpegDecoder, FileDecodesAlsoUnderANameOutsideAscii)
{
    TempDir dir;
    const std::vector<unsigned char> jpeg = FlatGrey(64, 48);
    const wxString path = wxString::FromUTF8(dir.File("Bild \xc3\xa4\xc3\xb6 \xe2\x82\xac.jpg").c_str());
    {
        // The block closes the file before it is decoded, so buffered bytes have been written out,
        // and it frees the name for the second handle below.
        FILE* file = std::fopen(path.utf8_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(jpeg.data(), 1, jpeg.size(), file);
        std::fclose(file);
    }
    const wxImage image = GetImageFromJpeg(path, 32, 32, 90, false, 0);
    // 64 x 48 fits the 32 x 32 box as 32 x 24 and is 24 x 32 after the quarter turn.
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 24);
    EXPECT_EQ(image.GetHeight(), 32);

    EXPECT_FALSE(GetImageFromJpeg(wxString::FromUTF8(dir.File("missing.jpg").c_str()), 32, 32, 0, false, 0).IsOk());

    // Too short to be a picture.
    const wxString shortPath = wxString::FromUTF8(dir.File("short.jpg").c_str());
    FILE* file = std::fopen(shortPath.utf8_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(jpeg.data(), 1, 50, file);
    std::fclose(file);
    EXPECT_FALSE(GetImageFromJpeg(shortPath, 32, 32, 0, false, 0).IsOk());
}

TEST(JpegDecoder, CameraJpegAndCr2DecodeAlike)
{
    FileBuilder::ExifFields fields;
    fields.width = 1200;
    fields.height = 800;
    const std::vector<uint8_t> jpeg = FileBuilder::BuildJpeg(fields);
    const std::vector<uint8_t> cr2 = FileBuilder::BuildCr2(fields);
    Histogram fromJpeg;
    Histogram fromCr2;
    const wxImage a = jpeg_to_image(jpeg.data(), jpeg.size(), &fromJpeg, 270, 300, 300, false, 0, false);
    // The CR2 bytes go to the same function as the JPEG, with no hint about the format, so it has
    // to find the picture in them itself.
    const wxImage b = jpeg_to_image(cr2.data(), cr2.size(), &fromCr2, 270, 300, 300, false, 0, false);
    ASSERT_TRUE(a.IsOk());
    ASSERT_TRUE(b.IsOk());
    // 1200 x 800 decoded at 1/2 (600 x 400), fitted to 300 x 200, turned.
    EXPECT_EQ(a.GetWidth(), 200);
    EXPECT_EQ(a.GetHeight(), 300);
    EXPECT_EQ(b.GetWidth(), 200);
    EXPECT_EQ(b.GetHeight(), 300);
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 200 * 300 * 3));
    EXPECT_EQ(fromJpeg.GetAll(128), fromCr2.GetAll(128));
}
