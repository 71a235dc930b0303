// varlen-test: sanitize
// The decoder shrinks rows as they arrive and counts the histogram on the
// way; this pins every pixel and every bin of that path to the plain steps:
// the library's whole scaled picture, the bilinear formula as written,
// Histogram::Set per pixel, then grey, the turn and the mirror.
#include <gtest/gtest.h>

#include "image/BilinearShrink.h"
#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "image/JpegGeometry.h"
#include "sdk/builder/FileBuilder.h"
#include "sdk/builder/JpegEncoder.h"
#include "support/HistogramMatch.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Tightly packed RGB, three bytes per pixel. Whoever sets width and height must also size rgb to
// width * height * 3, since At does no checking, and a pointer from At may not survive a resize.
struct Plain
{
    int width = 0;
    int height = 0;
    Bytes rgb;
    unsigned char* At(int x, int y) { return rgb.data() + (size_t(y) * width + x) * 3; }
};

// The library's decode at the scale the decoder picks for the box.
Plain LibraryDecode(const Bytes& jpeg, int maxWidth, int maxHeight)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager is installed before jpeg_create_decompress, which already reports through
    // it. Its default handler ends the process on a fatal error, so only whole pictures belong
    // here.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    // Output settings go between reading the header, which fills in defaults, and starting the
    // decompressor, which fixes the output size. RGB gives three channels for a greyscale source
    // too.
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = ChooseDctScale(cinfo.image_width, cinfo.image_height, maxWidth, maxHeight);
    // Eighths are chosen only when the coarser scale leaves the picture whole. For 1024 x 680 into
    // 600 x 400 the denominator is 1 and the eighths are 5, so the library delivers 640 x 425.
    if (cinfo.scale_denom == 1) {
        cinfo.scale_num = ChooseDctEighths(cinfo.image_width, cinfo.image_height, maxWidth, maxHeight);
        cinfo.scale_denom = 8;
    }
    jpeg_start_decompress(&cinfo);
    Plain picture;
    picture.width = int(cinfo.output_width);
    picture.height = int(cinfo.output_height);
    picture.rgb.resize(size_t(picture.width) * picture.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = picture.At(0, int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

// Every output sample straight from the formula, positions by addition.
Plain Shrink(const Plain& source, int width, int height)
{
    Plain out;
    out.width = width;
    out.height = height;
    out.rgb.resize(size_t(width) * height * 3);
    const int w = source.width, h = source.height;
    const double xr = double(w) / width, yr = double(h) / height;
    // Output pixel centres are mapped to the source: shrinking 3 columns to 2 gives a step of 1.5
    // and positions 0.75 and 2.25. Multiplying the step by the index instead could round
    // differently in the last bit and tip a truncated sample by one.
    double sy = 0.5 * yr;
    for (int y = 0; y < height; ++y, sy += yr) {
        double sx = 0.5 * xr;
        for (int x = 0; x < width; ++x, sx += xr) {
            // The clamp guards against a position that has drifted to the far edge. In the last
            // column or row the pixel is its own neighbour, so no read leaves the source.
            const int ix = std::min(int(sx), w - 1), iy = std::min(int(sy), h - 1);
            const double fx = sx - ix, fy = sy - iy;
            const int rx = ix < w - 1 ? ix + 1 : ix, ly = iy < h - 1 ? iy + 1 : iy;
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int px, int py) { return double(source.rgb[(size_t(py) * w + px) * 3 + c]); };
                // The factors are multiplied and summed in exactly this order and then truncated,
                // as regrouping may round differently. On a single row, 0.75 of the way from 0 to
                // 101 is 75.75 and becomes 75.
                out.At(x, y)[c] = static_cast<unsigned char>(int(at(ix, iy) * (1 - fx) * (1 - fy)
                                                                 + at(rx, iy) * fx * (1 - fy)
                                                                 + at(ix, ly) * fy * (1 - fx)
                                                                 + at(rx, ly) * fx * fy));
            }
        }
    }
    return out;
}

Plain Finish(Plain picture, bool grey, int rotation, bool mirror)
{
    if (grey)
        for (size_t i = 0; i < picture.rgb.size(); i += 3) {
            const unsigned char mean =
                static_cast<unsigned char>((picture.rgb[i] + picture.rgb[i + 1] + picture.rgb[i + 2]) / 3);
            picture.rgb[i] = picture.rgb[i + 1] = picture.rgb[i + 2] = mean;
        }
    Plain turned = picture;
    if (rotation == 90 || rotation == 270)
        std::swap(turned.width, turned.height);
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x) {
            // Walks the output and looks up the source pixel for each place. With 90, output (0,
            // 0) takes the bottom-left source pixel; with 270, the top-right one. Values other
            // than 90, 180 and 270 leave the picture unturned.
            int sx = x, sy = y;
            if (rotation == 90) {
                sx = y;
                sy = picture.height - 1 - x;
            } else if (rotation == 180) {
                sx = picture.width - 1 - x;
                sy = picture.height - 1 - y;
            } else if (rotation == 270) {
                sx = picture.width - 1 - y;
                sy = x;
            }
            // Mirroring uses the turned width and moves the target column, so it acts after the
            // turn.
            const int dx = mirror ? turned.width - 1 - x : x;
            std::copy_n(picture.At(sx, sy), 3, turned.At(dx, y));
        }
    return turned;
}

Bytes ColourJpeg(int width, int height, int variant)
{
    return FileBuilder::EncodeJpeg(FileBuilder::SyntheticScene(width, height, variant), width, height, 90);
}

Bytes GreyscaleJpeg(int width, int height)
{
    Bytes pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = static_cast<unsigned char>((x * 5 + y * 3 + (x * y) % 17) % 256);
    return FileBuilder::EncodeJpeg(pixels, width, height, 1, JCS_GRAYSCALE, 95);
}

}  // namespace

// Both ways of shrinking a row, the vector one where the processor has it
// and the plain loop, must give the formula's results.
class JpegFitReferenceBothPaths : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override { BilinearShrink::AllowVectorPath(GetParam()); }
    // The switch outlives the fixture object, so the vector path is allowed again for tests that
    // run later in the same process.
    void TearDown() override { BilinearShrink::AllowVectorPath(true); }
};

INSTANTIATE_TEST_SUITE_P(ShrinkPaths, JpegFitReferenceBothPaths, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "VectorWherePresent" : "PlainLoop";
                         });

TEST_P(JpegFitReferenceBothPaths, EveryPixelAndBinMatchTheStepsDoneOneAfterTheOther)
{
    struct Case
    {
        int width, height;
        bool greyscaleSource;
        int maxWidth, maxHeight, rotation;
        bool grey, mirror;
    };
    const Case cases[] = {
        { 1024, 680, false, 600, 400, 0, false, false },   // live view: 5/8, then a short shrink
        { 1024, 680, false, 600, 400, 0, false, true },
        { 1500, 1000, false, 300, 300, 90, true, false },  // 1/2, then a long shrink
        { 2400, 1600, false, 250, 200, 270, false, true }, // 1/8
        { 777, 555, true, 500, 500, 180, true, true },     // odd sizes, grey source
        { 641, 479, false, 640, 479, 0, false, false },    // one column less
        { 300, 200, false, 800, 600, 90, false, true },    // smaller than the box: counted only
        { 2600, 1700, false, 1200, 800, 0, false, false }, // over a million decoded pixels: shrunk on a thread
        { 2600, 1700, false, 800, 1200, 90, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.maxWidth << "x"
                                        << c.maxHeight << " turned " << c.rotation << (c.grey ? " grey" : "")
                                        << (c.mirror ? " mirrored" : ""));
        const Bytes jpeg = c.greyscaleSource ? GreyscaleJpeg(c.width, c.height) : ColourJpeg(c.width, c.height, 3);
        Histogram histogram;
        // Sharpening stays 0 because Finish has no such step to compare with.
        const RgbPicture picture = DecodeJpegPicture(jpeg.data(), jpeg.size(), &histogram, c.rotation, c.maxWidth,
                                                     c.maxHeight, c.grey, 0, c.mirror);
        ASSERT_TRUE(picture.IsOk());

        const bool turned = c.rotation == 90 || c.rotation == 270;
        // The fit happens before the turn, so a quarter turn swaps the box: 800 x 1200 at 90
        // degrees becomes 1200 x 800 for the unturned picture.
        const int boxWidth = turned ? c.maxHeight : c.maxWidth, boxHeight = turned ? c.maxWidth : c.maxHeight;
        Plain plain = LibraryDecode(jpeg, boxWidth, boxHeight);
        const FittedSize fit = FitIntoBox(plain.width, plain.height, boxWidth, boxHeight);
        // A picture that already fits keeps its decoded size, as 300 x 200 does, and goes on to
        // counting unchanged.
        if (fit.width < plain.width)
            plain = Shrink(plain, fit.width, fit.height);
        // Counted after the shrink and before Finish, so the expected bins hold the colours as
        // they were before grey.
        Histogram expectedHistogram;
        for (size_t i = 0; i < plain.rgb.size(); i += 3)
            expectedHistogram.Set(plain.rgb[i], plain.rgb[i + 1], plain.rgb[i + 2]);
        const Plain expected = Finish(plain, c.grey, c.rotation, c.mirror);

        // Sizes are asserted first because the loop below indexes both buffers by the expected
        // length.
        ASSERT_EQ(picture.Width(), expected.width);
        ASSERT_EQ(picture.Height(), expected.height);
        size_t differing = 0;
        for (size_t i = 0; i < expected.rgb.size(); ++i)
            differing += picture.Pixels()[i] != expected.rgb[i];
        EXPECT_EQ(differing, 0u);
        ExpectSameHistogram(histogram, expectedHistogram);
    }
}

TEST(JpegFitReference, APictureCutShortLeavesTheHistogramEmpty)
{
    struct Case
    {
        int width, height;
        int maxWidth, maxHeight;  // shrunk while decoding (on a thread when large), or kept at the decoded size
    };
    for (const Case& c : { Case{ 1024, 680, 600, 400 }, Case{ 1024, 680, 2000, 2000 },
                           Case{ 2600, 1700, 1200, 800 } }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.maxWidth << "x"
                                        << c.maxHeight);
        const Bytes whole = ColourJpeg(c.width, c.height, 1);
        // Two thirds of the bytes keep the start of the file and lose the end, so decoding can
        // begin before the data runs out.
        const Bytes cut(whole.begin(), whole.begin() + long(whole.size() * 2 / 3));
        Histogram histogram;
        bool refused = false;
        // Refusal arrives as a thrown wxString; another exception type would escape and fail the
        // test.
        try {
            DecodeJpegPicture(cut.data(), cut.size(), &histogram, 0, c.maxWidth, c.maxHeight, false, 0, false);
        } catch (const wxString&) {
            refused = true;
        }
        EXPECT_TRUE(refused);
        // Rows are counted as they arrive, so some may be in the histogram when the data ends; a
        // refusal has to leave none of them behind.
        EXPECT_EQ(histogram.Count(), 0u);
    }
}
