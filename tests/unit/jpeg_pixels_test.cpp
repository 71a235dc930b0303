// varlen-test: sanitize
#include <gtest/gtest.h>

#include "image/Histogram.h"
#include "image/JpegPixels.h"

#include <algorithm>
#include <vector>

namespace {

// A picture whose three channels all hold value(x, y).
template <typename F>
std::vector<unsigned char> Picture(int width, int height, F value)
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(static_cast<unsigned char>(value(x, y)));
    return rgb;
}

std::vector<int> Reds(const unsigned char* rgb, int pixels)
{
    std::vector<int> reds;
    for (int i = 0; i < pixels; ++i)
        reds.push_back(rgb[i * 3]);
    return reds;
}

RgbPicture Labelled(int width, int height)
{
    RgbPicture picture = RgbPicture::Allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = picture.Pixels() + (y * width + x) * 3;
            p[0] = static_cast<unsigned char>(10 * y + x);
            p[1] = static_cast<unsigned char>(100 + 10 * y + x);
            p[2] = 7;
        }
    return picture;
}

}  // namespace

TEST(JpegPixels, BilinearSamplesAtPixelCentresAndTruncates)
{
    struct Case
    {
        int srcWidth, srcHeight;
        std::vector<int> source;  // red and the other channels alike
        int width, height;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // 3 x 3 of 40x + 80y into 2 x 2: positions 0.75 and 2.25; the last
        // column and row take no neighbour beyond them.
        { 3, 3, { 0, 40, 80, 80, 120, 160, 160, 200, 240 }, 2, 2, { 90, 140, 190, 240 } },
        // 0.75 between 0 and 101 is 75.75: truncated; 2.25 lies in the last column.
        { 3, 1, { 0, 101, 201 }, 2, 1, { 75, 201 } },
        // 1.25 and 3.75 of five columns: the right half interpolates too.
        { 5, 1, { 0, 40, 80, 120, 160 }, 2, 1, { 50, 150 } },
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> rgb;
        for (int v : c.source)
            rgb.insert(rgb.end(), 3, static_cast<unsigned char>(v));
        Histogram histogram;
        ResampleBilinear(rgb.data(), c.srcWidth, c.srcHeight, c.width, c.height, &histogram);
        EXPECT_EQ(Reds(rgb.data(), c.width * c.height), c.expected);
        EXPECT_EQ(rgb[1], rgb[0]);
        EXPECT_EQ(histogram.Count(), unsigned(c.width * c.height));
    }
}

TEST(JpegPixels, BilinearInPlaceMatchesASeparateCopyOnALargerPicture)
{
    const int w = 97, h = 61, tw = 40, th = 25;
    auto value = [](int x, int y) { return (x * 7 + y * 13) % 256; };
    std::vector<unsigned char> inPlace = Picture(w, h, value);
    const std::vector<unsigned char> original = inPlace;
    ResampleBilinear(inPlace.data(), w, h, tw, th, nullptr);
    // Reference: every output pixel from the untouched source.
    const double xr = double(w) / tw, yr = double(h) / th;
    double sy = 0.5 * yr;
    for (int y = 0; y < th; ++y, sy += yr) {
        double sx = 0.5 * xr;
        for (int x = 0; x < tw; ++x, sx += xr) {
            const int ix = int(sx), iy = int(sy);
            const double fx = sx - ix, fy = sy - iy;
            const int rx = ix < w - 1 ? ix + 1 : ix, ly = iy < h - 1 ? iy + 1 : iy;
            auto at = [&](int px, int py) { return double(original[(py * w + px) * 3]); };
            const int expected = int(at(ix, iy) * (1 - fx) * (1 - fy) + at(rx, iy) * fx * (1 - fy)
                                     + at(ix, ly) * fy * (1 - fx) + at(rx, ly) * fx * fy);
            ASSERT_EQ(inPlace[(y * tw + x) * 3], expected) << x << "," << y;
        }
    }
}

TEST(JpegPixels, BilinearIsTheFormulaAsWrittenOnEverySmallShrink)
{
    // Each pixel times (1 - fx) and (1 - fy) in turn, summed left to right,
    // truncated: other groupings of the same factors round differently (a
    // 3 x 6 picture shrunk to 2 x 5 shows it in its first row).
    for (int w = 2; w <= 9; ++w)
        for (int h = 1; h <= 6; ++h)
            for (int tw = 1; tw < w; ++tw)
                for (int th = 1; th <= h; ++th)
                    for (int variant = 0; variant < 4; ++variant) {
                        auto value = [&](int x, int y) { return (x * 37 + y * 101 + variant * 53) % 256; };
                        const std::vector<unsigned char> original = Picture(w, h, value);
                        std::vector<unsigned char> rgb = original;
                        ResampleBilinear(rgb.data(), w, h, tw, th, nullptr);
                        const double xr = double(w) / tw, yr = double(h) / th;
                        double sy = 0.5 * yr;
                        for (int y = 0; y < th; ++y, sy += yr) {
                            double sx = 0.5 * xr;
                            for (int x = 0; x < tw; ++x, sx += xr) {
                                const int ix = int(sx), iy = int(sy);
                                const double fx = sx - ix, fy = sy - iy;
                                const int rx = ix < w - 1 ? ix + 1 : ix, ly = iy < h - 1 ? iy + 1 : iy;
                                auto at = [&](int px, int py) { return double(original[(py * w + px) * 3]); };
                                const int expected = int(at(ix, iy) * (1 - fx) * (1 - fy) + at(rx, iy) * fx * (1 - fy)
                                                         + at(ix, ly) * fy * (1 - fx) + at(rx, ly) * fx * fy);
                                ASSERT_EQ(rgb[(y * tw + x) * 3], expected)
                                    << w << "x" << h << " to " << tw << "x" << th << " variant " << variant
                                    << " at " << x << "," << y;
                            }
                        }
                    }
}

TEST(JpegPixels, SharpenKernelAndEdges)
{
    // 60 around a centre of 90, amount 75: centre weight 25, divisor 13.
    std::vector<unsigned char> rgb = Picture(3, 3, [](int x, int y) { return x == 1 && y == 1 ? 90 : 60; });
    gaSharpenImage(rgb.data(), 3, 3, 75);
    // centre (2250 - 720) / 13; edge (1500 - 240 - 540) / 13; corner (1500 - 270 - 480) / 13
    EXPECT_EQ(Reds(rgb.data(), 9), (std::vector<int>{ 57, 55, 57, 55, 117, 55, 57, 55, 57 }));

    // Amount 100: centre weight 13, divisor 1; clamped to 0..255.
    rgb = Picture(3, 3, [](int x, int y) { return x == 1 && y == 1 ? 130 : 0; });
    gaSharpenImage(rgb.data(), 3, 3, 100);
    EXPECT_EQ(Reds(rgb.data(), 9), (std::vector<int>{ 0, 0, 0, 0, 255, 0, 0, 0, 0 }));

    // Amount 1: centre weight 62, divisor 50; a flat picture stays flat,
    // including its border (outside pixels count as the centre).
    rgb = Picture(4, 2, [](int, int) { return 77; });
    gaSharpenImage(rgb.data(), 4, 2, 1);
    EXPECT_EQ(Reds(rgb.data(), 8), std::vector<int>(8, 77));
}

// Inside the picture every neighbour counts as it is; at the border the
// missing ones count as the pixel itself. Checked pixel by pixel on a
// picture with a different value everywhere, in all three channels.
TEST(JpegPixels, SharpenInsideAndAtTheBorderFollowOneRule)
{
    for (const auto& size : {std::pair<int, int>{9, 7}, {2, 5}, {5, 1}, {1, 1}})
    {
        const int w = size.first;
        const int h = size.second;
        std::vector<unsigned char> rgb(size_t(w) * h * 3);
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = static_cast<unsigned char>((i * 37 + i / 7 * 11) % 256);
        const std::vector<unsigned char> before = rgb;
        gaSharpenImage(rgb.data(), w, h, 60);
        const int centre = (100 - 60) / 2 + 13;
        const int divisor = centre - 12;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    const int self = before[(size_t(y) * w + x) * 3 + c];
                    auto at = [&](int dx, int dy) {
                        const int nx = x + dx, ny = y + dy;
                        return nx < 0 || ny < 0 || nx >= w || ny >= h ? self
                                                                     : before[(size_t(ny) * w + nx) * 3 + c];
                    };
                    const int value = (centre * self - (at(-1, -1) + at(1, -1) + at(-1, 1) + at(1, 1)) -
                                       2 * (at(0, -1) + at(-1, 0) + at(1, 0) + at(0, 1))) /
                                      divisor;
                    ASSERT_EQ(rgb[(size_t(y) * w + x) * 3 + c], std::clamp(value, 0, 255))
                        << w << "x" << h << " at " << x << "," << y << " channel " << c;
                }
    }
}

TEST(JpegPixels, GreyIsTheTruncatedMean)
{
    unsigned char rgb[] = { 10, 20, 31, 255, 255, 254 };
    MakeGrey(rgb, 2, 1);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 6), (std::vector<int>{ 20, 20, 20, 254, 254, 254 }));
}

TEST(JpegPixels, TurnsClockwiseAndMirrors)
{
    // Red of pixel (x, y) is 10y + x in a 3 x 2 picture.
    struct Case
    {
        int rotation;
        int width, height;
        std::vector<int> reds;
    };
    const Case cases[] = {
        { 0, 3, 2, { 0, 1, 2, 10, 11, 12 } },
        { 90, 2, 3, { 10, 0, 11, 1, 12, 2 } },   // bottom-left comes to the top-left
        { 180, 3, 2, { 12, 11, 10, 2, 1, 0 } },
        { 270, 2, 3, { 2, 12, 1, 11, 0, 10 } },  // top-right comes to the top-left
        { 45, 3, 2, { 0, 1, 2, 10, 11, 12 } },   // not a quarter turn: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        RgbPicture picture = Labelled(3, 2);
        ASSERT_TRUE(RotatePicture(picture, c.rotation));
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        EXPECT_EQ(Reds(picture.Pixels(), 6), c.reds);
        // The channels travel together.
        EXPECT_EQ(picture.Pixels()[1], 100 + picture.Pixels()[0]);
        EXPECT_EQ(picture.Pixels()[2], 7);
    }

    RgbPicture picture = Labelled(3, 2);
    MirrorPicture(picture.Pixels(), 3, 2);
    EXPECT_EQ(Reds(picture.Pixels(), 6), (std::vector<int>{ 2, 1, 0, 12, 11, 10 }));
    EXPECT_EQ(picture.Pixels()[1], 102);
}
