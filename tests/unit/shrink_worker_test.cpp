// varlen-test: sanitize tsan
// The shrink on a thread of its own: whichever side is ahead, the rows and
// bins are those of the shrink done row by row on the decoding thread, and
// an abandoned decode ends the worker without it waiting for rows that
// never come.
#include <gtest/gtest.h>

#include "image/BilinearShrink.h"
#include "image/Histogram.h"
#include "image/ShrinkWorker.h"
#include "support/HistogramMatch.h"

#include <chrono>
#include <cstring>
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

}  // namespace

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
