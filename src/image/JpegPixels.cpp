/*
 * Transforms tightly packed RGB pixels once they are decoded. DecodeJpegPicture runs sharpening,
 * grey, rotation and mirroring in that order. Sharpening computes into a scratch buffer because
 * each result needs its neighbours' old values, and rotation builds a second picture because width
 * and height may swap; grey and mirroring overwrite pixels directly. The bilinear shrink leaves
 * the row arithmetic to BilinearShrink and SourceRowPair and only decides which source rows to
 * supply and where the output goes.
 */
#include "image/JpegPixels.h"

#include "image/BilinearShrink.h"
#include "image/Histogram.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void ResampleBilinear(unsigned char* rgb, int srcWidth, int srcHeight, int width, int height,
                      Histogram* histogram)
{
    const BilinearShrink shrink(srcWidth, srcHeight, width, height);
    // Lives across the whole loop, so a source row that neighbouring output rows share is supplied
    // once and then found by Holds.
    SourceRowPair rows(shrink);
    const size_t srcStride = size_t(srcWidth) * 3;
    const size_t stride = size_t(width) * 3;
    for (int row = 0; row < height; ++row) {
        // In place: output row `row` ends before source row row + 1, and every
        // source row read later lies at or after it.
        for (const int source : { shrink.UpperRow(row), shrink.LowerRow(row) })
            if (!rows.Holds(source))
                rows.Keep(source, rgb + size_t(source) * srcStride);
        unsigned char* out = rgb + size_t(row) * stride;
        rows.ShrinkRow(row, out);
        if (histogram)
            histogram->CountRow(out, size_t(width));
    }
}

void CountHistogram(const unsigned char* rgb, int width, int height, Histogram* histogram)
{
    // Rows have no padding, so the whole picture can be counted as one long row.
    if (histogram)
        histogram->CountRow(rgb, size_t(width) * height);
}

void gaSharpenImage(unsigned char* rgb, int width, int height, int amount)
{
    if (!rgb || width < 1 || height < 1)
        return;
    const size_t bytes = size_t(width) * height * 3;
    unsigned char* result = static_cast<unsigned char*>(std::malloc(bytes));
    if (!result)
        return;
    // Amount 50 gives centre 38 and divisor 26; amount 100 gives 13 and 1, the strongest effect.
    const int centre = (100 - amount) / 2 + 13;
    // The eight neighbours weigh 12 together (four corners at 1, four edges at 2), so dividing by
    // centre - 12 leaves flat areas unchanged. For amounts 1 to 100 the centre is at least 13; the
    // zero check matters only for larger amounts.
    int divisor = std::abs(centre - 12);
    if (divisor == 0)
        divisor = 1;
    const size_t stride = size_t(width) * 3;
    // Edge pixels take themselves for the neighbours beyond the picture.
    auto edgePixel = [&](int x, int y) {
        const size_t at = y * stride + size_t(x) * 3;
        for (int c = 0; c < 3; ++c) {
            const int self = rgb[at + c];
            auto sample = [&](int dx, int dy) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    return self;
                return int(rgb[ny * stride + size_t(nx) * 3 + c]);
            };
            const int corners = sample(-1, -1) + sample(1, -1) + sample(-1, 1) + sample(1, 1);
            const int edges = sample(0, -1) + sample(-1, 0) + sample(1, 0) + sample(0, 1);
            const int value = (centre * self - corners - 2 * edges) / divisor;
            // Strong contrast leaves the byte range: at amount 100, a 200 among neighbours of 100
            // gives 2600 - 400 - 800 = 1400, stored as 255 rather than wrapped.
            result[at + c] = static_cast<unsigned char>(std::clamp(value, 0, 255));
        }
    };
    for (int y = 0; y < height; ++y) {
        // The first and last rows lack a neighbour row, and a picture under three pixels wide has
        // no inner columns.
        if (y == 0 || y == height - 1 || width < 3) {
            for (int x = 0; x < width; ++x)
                edgePixel(x, y);
            continue;
        }
        edgePixel(0, y);
        // Inside, every neighbour exists: the same sums without the checks.
        const unsigned char* above = rgb + (y - 1) * stride;
        const unsigned char* row = rgb + y * stride;
        const unsigned char* below = rgb + (y + 1) * stride;
        unsigned char* out = result + y * stride;
        // Counts bytes, not pixels: an offset of 3 reaches the same channel of the next pixel. The
        // first and last pixel are left to edgePixel, so a width of 4 covers bytes 3 to 8.
        for (size_t i = 3; i < stride - 3; ++i) {
            const int corners = above[i - 3] + above[i + 3] + below[i - 3] + below[i + 3];
            const int edges = above[i] + row[i - 3] + row[i + 3] + below[i];
            const int value = (centre * row[i] - corners - 2 * edges) / divisor;
            out[i] = static_cast<unsigned char>(std::clamp(value, 0, 255));
        }
        edgePixel(width - 1, y);
    }
    std::memcpy(rgb, result, bytes);
    std::free(result);
}

void MakeGrey(unsigned char* rgb, int width, int height)
{
    const size_t pixels = size_t(width) * height;
    for (size_t i = 0; i < pixels; ++i, rgb += 3) {
        // The sum is formed in int, so it cannot overflow a byte; the division rounds down, as 10,
        // 20, 31 to 20.
        const unsigned char grey = static_cast<unsigned char>((rgb[0] + rgb[1] + rgb[2]) / 3);
        rgb[0] = rgb[1] = rgb[2] = grey;
    }
}

bool RotatePicture(RgbPicture& picture, int rotation)
{
    if (rotation != 90 && rotation != 180 && rotation != 270)
        return true;
    const int w = picture.Width();
    const int h = picture.Height();
    RgbPicture turned = rotation == 180 ? RgbPicture::Allocate(w, h) : RgbPicture::Allocate(h, w);
    if (!turned.IsOk())
        return false;
    const unsigned char* src = picture.Pixels();
    unsigned char* dst = turned.Pixels();
    const size_t pixels = size_t(w) * h;
    if (rotation == 180) {
        // A half turn is the same as reversing the order of the pixels, with the bytes inside each
        // kept in order.
        for (size_t i = 0; i < pixels; ++i)
            std::memcpy(dst + i * 3, src + (pixels - 1 - i) * 3, 3);
    } else {
        // The turned picture is h wide and w high.
        for (int y = 0; y < w; ++y) {
            for (int x = 0; x < h; ++x) {
                // Walks the target in order and looks up each source pixel. With w = 3 and h = 2,
                // the target's top left comes from source (0, 1), the bottom left, for 90 and from
                // (2, 0), the top right, for 270.
                const int sx = rotation == 90 ? y : w - 1 - y;
                const int sy = rotation == 90 ? h - 1 - x : x;
                std::memcpy(dst, src + (size_t(sy) * w + sx) * 3, 3);
                dst += 3;
            }
        }
    }
    // Frees the old buffer and takes over the new dimensions, so pointers obtained from Pixels()
    // before the turn no longer hold.
    picture = std::move(turned);
    return true;
}

void MirrorPicture(unsigned char* rgb, int width, int height)
{
    const size_t stride = size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        unsigned char* left = rgb + y * stride;
        unsigned char* right = left + stride - 3;
        // Stops where the two ends meet: a width of 5 swaps columns 0 with 4 and 1 with 3, and the
        // middle one stays.
        for (; left < right; left += 3, right -= 3)
            std::swap_ranges(left, left + 3, right);
    }
}
