// varlen-test: sanitize tsan
// The shrink on a thread of its own: whichever side is ahead, the rows and
// bins are those of the shrink done row by row on the decoding thread, and
// an abandoned decode ends the worker without it waiting for rows that
// never come. Every box a window can ask for returns, whatever rows of the
// picture its first output row reads.
#include <gtest/gtest.h>

#include "image/BilinearShrink.h"
#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "image/JpegGeometry.h"
#include "image/ShrinkWorker.h"
#include "sdk/builder/FileBuilder.h"
#include "support/HistogramMatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes SourcePicture(int width, int height)
{
    Bytes rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>((i * 7 + i / 97) % 251);
    return rgb;
}

// The shrink as the decoder does it without a worker.
Bytes ShrunkInline(const Bytes& source, const BilinearShrink& shrink, Histogram& histogram)
{
    SourceRowPair rows(shrink);
    const size_t srcStride = shrink.SourceRowLength() - BilinearShrink::RowPadding;
    const size_t stride = size_t(shrink.Width()) * 3;
    Bytes out(stride * size_t(shrink.Height()));
    for (int row = 0; row < shrink.Height(); ++row) {
        for (const int s : { shrink.UpperRow(row), shrink.LowerRow(row) })
            if (!rows.Holds(s))
                rows.Keep(s, source.data() + size_t(s) * srcStride);
        rows.ShrinkRow(row, out.data() + size_t(row) * stride);
        histogram.CountRow(out.data() + size_t(row) * stride, size_t(shrink.Width()));
    }
    return out;
}

// Runs `work` on a thread of its own. A decode that hangs fails the test
// within the bound instead of holding the run until its timeout; its thread
// still uses the test's objects, so the test binary ends right there.
void ExpectReturnsWithin(const std::string& what, const std::function<void()>& work)
{
    const int seconds = 60;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> returned = done->get_future();
    std::thread([&work, done] {
        try {
            work();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    }).detach();
    if (returned.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        std::fprintf(stderr, "%s: no return within %d seconds (the two threads wait for each other)\n",
                     what.c_str(), seconds);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    returned.get();
}

// Source rows made up on the spot (each a shifted piece of one pattern), so
// that tall pictures need no buffer.
class MadeUpRows
{
public:
    explicit MadeUpRows(size_t length) : m_length(length), m_pattern(length + kShifts)
    {
        for (size_t i = 0; i < m_pattern.size(); ++i)
            m_pattern[i] = static_cast<unsigned char>((i * 7 + i / 97) % 251);
    }
    void Write(int row, unsigned char* rgb) const
    {
        std::memcpy(rgb, m_pattern.data() + size_t(row) * 13 % kShifts, m_length);
    }

private:
    static const size_t kShifts = 251;
    size_t m_length;
    Bytes m_pattern;
};

// The shrink of made-up rows on the decoding thread.
Bytes ShrunkInlineFromRows(const BilinearShrink& shrink, Histogram& histogram)
{
    SourceRowPair rows(shrink);
    const MadeUpRows source(shrink.SourceRowLength() - BilinearShrink::RowPadding);
    const size_t stride = size_t(shrink.Width()) * 3;
    Bytes out(stride * size_t(shrink.Height()));
    int next = 0;
    for (int row = 0; row < shrink.Height(); ++row) {
        for (; next <= shrink.LowerRow(row); ++next)
            source.Write(next, rows.Receive(next));
        rows.ShrinkRow(row, out.data() + size_t(row) * stride);
        histogram.CountRow(out.data() + size_t(row) * stride, size_t(shrink.Width()));
    }
    return out;
}

// The same with the worker, the decoder writing rows 0 to rowsWritten - 1
// (pausing now and then if `paced`, so that the worker catches up and sleeps); whether every output row was made.
bool ShrunkByWorkerFromRows(const BilinearShrink& shrink, int rowsWritten, bool paced, Bytes& out,
                            Histogram& histogram)
{
    const MadeUpRows source(shrink.SourceRowLength() - BilinearShrink::RowPadding);
    out.assign(size_t(shrink.Width()) * 3 * size_t(shrink.Height()), 0);
    ShrinkWorker worker(shrink, out.data(), &histogram);
    for (int row = 0; row < rowsWritten; ++row) {
        source.Write(row, worker.RowFor(row));
        worker.Written(row);
        if (paced && row % 16 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return worker.Finish();
}

// Both ways of shrinking a row: the vector one where the processor has it,
// and the plain loop.
class ShrinkWorkerBothPaths : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override { BilinearShrink::AllowVectorPath(GetParam()); }
    void TearDown() override { BilinearShrink::AllowVectorPath(true); }
};

INSTANTIATE_TEST_SUITE_P(ShrinkPaths, ShrinkWorkerBothPaths, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "VectorWherePresent" : "PlainLoop";
                         });

}  // namespace

// The decoder may only wait for a slot the worker will free, and the worker
// only for rows the decoder can write before it needs such a slot: wherever
// the first output row reads, and however far apart the rows of two output
// rows lie, both sides get to the end.
TEST_P(ShrinkWorkerBothPaths, EveryBoxShapeReturnsWithTheInlineShrink)
{
    struct Case
    {
        const char* what;
        int srcWidth, srcHeight;  // as the library decodes the picture for the box
        int maxWidth, maxHeight;
    };
    const Case cases[] = {
        // A 5616 x 3744 picture, decoded at half or a quarter of its size.
        { "wide and short", 2808, 1872, 1600, 20 },
        { "wider and shorter", 1404, 936, 703, 10 },
        { "the main window made wide and short", 2808, 1872, 2400, 80 },
        { "one row out of the middle", 2808, 1872, 2400, 1 },
        { "tall and narrow", 1404, 936, 20, 1600 },
        { "portrait, tall and narrow", 936, 1404, 10, 1600 },
        { "the main window", 2808, 1872, 1000, 667 },
        { "almost every row", 1201, 900, 1200, 899 },
        // Two output rows further apart than the ring is long.
        { "rows far apart", 200, 6400, 2, 64 },
        // The first output row just inside, and just past, the ring.
        { "first rows at the ring's end", 40, 127, 1, 1 },
        { "first rows past the ring", 40, 129, 1, 1 },
        // Tiny pictures.
        { "one pixel", 1, 1, 1, 1 },
        { "one column", 1, 300, 1, 1 },
        { "one row", 300, 1, 1, 1 },
        { "two by two", 2, 2, 1, 1 },
    };
    for (const Case& c : cases) {
        const FittedSize fit = FitIntoBox(c.srcWidth, c.srcHeight, c.maxWidth, c.maxHeight);
        const BilinearShrink shrink(c.srcWidth, c.srcHeight, fit.width, fit.height);
        Histogram expectedHistogram;
        const Bytes expected = ShrunkInlineFromRows(shrink, expectedHistogram);
        for (const bool paced : { false, true }) {
            const std::string what = std::string(c.what) + (paced ? ", decoder paced" : "");
            SCOPED_TRACE(what);
            for (const bool everyRow : { true, false }) {
                // The library reads every row; the worker needs only those down
                // to the last output row's lower one.
                const int rows = everyRow ? c.srcHeight : shrink.LowerRow(shrink.Height() - 1) + 1;
                Bytes out;
                Histogram histogram;
                bool complete = false;
                ExpectReturnsWithin(what, [&] {
                    complete = ShrunkByWorkerFromRows(shrink, rows, paced, out, histogram);
                });
                EXPECT_TRUE(complete);
                EXPECT_TRUE(out == expected);
                ExpectSameHistogram(histogram, expectedHistogram);
            }
        }
    }
}

// A decoder that stops before the rows the shrink reads (the library gave no
// more and said nothing) must not leave the worker waiting for them.
TEST(ShrinkWorker, ADecoderStoppingShortEndsTheWorker)
{
    struct Case
    {
        int srcWidth, srcHeight, width, height;
    };
    for (const Case& c : { Case{ 30, 1872, 30, 20 }, Case{ 800, 600, 400, 300 }, Case{ 40, 300, 1, 1 } }) {
        const BilinearShrink shrink(c.srcWidth, c.srcHeight, c.width, c.height);
        const int lastRead = shrink.LowerRow(shrink.Height() - 1);
        for (const int rowsWritten : { 0, 1, shrink.UpperRow(0), lastRead / 2, lastRead }) {
            const std::string what = (testing::Message() << c.srcWidth << "x" << c.srcHeight << " to " << c.width
                                                          << "x" << c.height << ", " << rowsWritten << " rows")
                                         .GetString();
            SCOPED_TRACE(what);
            Bytes out;
            Histogram histogram;
            bool complete = true;
            ExpectReturnsWithin(what, [&] {
                complete = ShrunkByWorkerFromRows(shrink, rowsWritten, false, out, histogram);
            });
            EXPECT_FALSE(complete);
        }
    }
}

// The whole decode, for a picture large enough to be shrunk on a thread and
// one shrunk on the decoding thread, into every shape of box the windows
// ask for, turned or not.
TEST_P(ShrinkWorkerBothPaths, EveryBoxShapeReturnsFromTheDecode)
{
    struct Picture
    {
        int width, height;
    };
    struct Box
    {
        const char* what;
        int width, height;
    };
    const Box boxes[] = {
        { "wide and short", 1600, 20 },
        { "wider and shorter", 703, 10 },
        { "the main window made wide and short", 2400, 80 },
        { "the main window at its lowest", 2400, 1 },
        { "the main window at its narrowest", 10, 1 },
        { "tall and narrow", 20, 1600 },
        { "taller and narrower", 10, 703 },
        { "the main window", 1000, 667 },
        { "full screen", 1920, 1080 },
        { "the preview, full size", 100000, 100000 },
    };
    for (const Picture& p : { Picture{ 5616, 3744 }, Picture{ 1200, 800 } }) {
        const Bytes jpeg = FileBuilder::EncodeJpeg(FileBuilder::SyntheticScene(p.width, p.height, 2), p.width,
                                                   p.height, 80);
        for (const Box& box : boxes) {
            for (const int rotation : { 0, 90 }) {
                const std::string what = (testing::Message() << p.width << "x" << p.height << " into " << box.what
                                                              << " (" << box.width << "x" << box.height
                                                              << "), turned " << rotation)
                                             .GetString();
                SCOPED_TRACE(what);
                // The decoder's sizes: the library's scale, then the fit.
                const bool turned = rotation == 90;
                const int boxWidth = turned ? box.height : box.width, boxHeight = turned ? box.width : box.height;
                int num = 1, denom = ChooseDctScale(p.width, p.height, boxWidth, boxHeight);
                if (denom == 1) {
                    num = ChooseDctEighths(p.width, p.height, boxWidth, boxHeight);
                    denom = 8;
                }
                const FittedSize fit = FitIntoBox((p.width * num + denom - 1) / denom,
                                                  (p.height * num + denom - 1) / denom, boxWidth, boxHeight);
                RgbPicture picture;
                Histogram histogram;
                ExpectReturnsWithin(what, [&] {
                    picture = DecodeJpegPicture(jpeg.data(), jpeg.size(), &histogram, rotation, box.width,
                                                box.height, false, 0, false);
                });
                ASSERT_TRUE(picture.IsOk());
                EXPECT_EQ(picture.Width(), turned ? fit.height : fit.width);
                EXPECT_EQ(picture.Height(), turned ? fit.width : fit.height);
                EXPECT_EQ(histogram.Count(), uint32_t(fit.width) * uint32_t(fit.height));
            }
        }
    }
}

TEST(ShrinkWorker, GivesTheInlineShrinkWhicheverSideIsAhead)
{
    struct Case
    {
        const char* what;
        int srcWidth, srcHeight, width, height;
        bool paceTheDecoder;  // a pause after each row, so that the worker catches up and sleeps
        int rowsWritten;      // -1: every source row, as the library wants them read
    };
    const Case cases[] = {
        // Nearly every source row makes an output row: the decoder runs
        // into the rows the worker still reads.
        { "decoder ahead", 1201, 900, 1200, 899, false, -1 },
        { "worker ahead", 640, 300, 320, 150, true, -1 },
        // The bottom edge: only the rows the shrink reads are written
        // before the end is awaited.
        { "only the rows read", 600, 300, 100, 50, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes source = SourcePicture(c.srcWidth, c.srcHeight);
        const BilinearShrink shrink(c.srcWidth, c.srcHeight, c.width, c.height);
        Histogram expectedHistogram;
        const Bytes expected = ShrunkInline(source, shrink, expectedHistogram);

        Bytes out(expected.size());
        Histogram histogram;
        const int rows = c.rowsWritten < 0 ? c.srcHeight : shrink.LowerRow(shrink.Height() - 1) + 1;
        const size_t srcStride = size_t(c.srcWidth) * 3;
        {
            ShrinkWorker worker(shrink, out.data(), &histogram);
            for (int row = 0; row < rows; ++row) {
                std::memcpy(worker.RowFor(row), source.data() + size_t(row) * srcStride, srcStride);
                worker.Written(row);
                if (c.paceTheDecoder)
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            worker.Finish();
        }
        EXPECT_TRUE(out == expected);
        ExpectSameHistogram(histogram, expectedHistogram);
    }
}

TEST(ShrinkWorker, AnAbandonedDecodeEndsTheWorkerMidway)
{
    const int srcWidth = 800, srcHeight = 600;
    const Bytes source = SourcePicture(srcWidth, srcHeight);
    const BilinearShrink shrink(srcWidth, srcHeight, 400, 300);
    for (const int rowsBeforeTheError : { 0, 1, 150, 599 }) {
        SCOPED_TRACE(rowsBeforeTheError);
        Bytes out(size_t(400) * 300 * 3);
        Histogram histogram;
        ShrinkWorker worker(shrink, out.data(), &histogram);
        for (int row = 0; row < rowsBeforeTheError; ++row) {
            std::memcpy(worker.RowFor(row), source.data() + size_t(row) * srcWidth * 3, size_t(srcWidth) * 3);
            worker.Written(row);
        }
        worker.Abandon();  // returns: a worker waiting for rows would hang here
        EXPECT_LE(histogram.Count(), uint32_t(400 * 300));
    }
}
