// varlen-test: sanitize
#include <gtest/gtest.h>

#include "image/Histogram.h"

TEST(JpegHistogram, EachPixelCountsOnceAPerChannelAndFourTimesCombined)
{
    Histogram h;
    h.Set(10, 20, 33);
    EXPECT_EQ(h.Count(), 1u);
    // With one pixel the clip limit is 0; 99 more give a limit of 2.
    for (int i = 0; i < 99; ++i)
        h.Set(100, 100, 100);
    // limit 2: every small bin stays, the big ones are clipped
    EXPECT_EQ(h.GetRed(10), 1u);
    EXPECT_EQ(h.GetGreen(20), 1u);
    EXPECT_EQ(h.GetBlue(33), 1u);
    EXPECT_EQ(h.GetRed(20), 0u);
    EXPECT_EQ(h.GetAll(10), 0u);  // 1 / 4
    EXPECT_EQ(h.GetRed(100), 2u);
    EXPECT_EQ(h.GetAll(100), 2u);
}

TEST(JpegHistogram, NormaliseDividesTheCombinedCurveBeforeClippingAtOneFiftiethOfThePixels)
{
    Histogram h;
    for (int i = 0; i < 8; ++i)
        h.Set(1, 2, 3);  // combined: 1 x8, 2 x16 (green and mean), 3 x8
    for (int i = 0; i < 992; ++i)
        h.Set(200, 200, 200);
    EXPECT_EQ(h.GetAll(1), 2u);
    EXPECT_EQ(h.GetAll(2), 4u);
    EXPECT_EQ(h.GetAll(3), 2u);
    EXPECT_EQ(h.GetAll(200), 20u);  // 3968 / 4 = 992, clipped at 1000 / 50
    EXPECT_EQ(h.GetRed(1), 8u);
    EXPECT_EQ(h.GetRed(200), 20u);
    EXPECT_EQ(h.m_maxAll, 20u);
    EXPECT_EQ(h.m_maxRed, 20u);
    EXPECT_EQ(h.m_maxGreen, 20u);
    EXPECT_EQ(h.m_maxBlue, 20u);

    h.Normalise();  // a second time changes nothing
    EXPECT_EQ(h.GetAll(2), 4u);
    EXPECT_EQ(h.GetRed(1), 8u);
    EXPECT_EQ(h.m_maxAll, 20u);
}

TEST(JpegHistogram, OutOfRangeAndEmptyReadZero)
{
    Histogram h;
    for (int i = 0; i < 1000; ++i)
        h.Set(0, 128, 255);
    EXPECT_EQ(h.GetRed(0), 20u);
    EXPECT_EQ(h.GetRed(256), 0u);
    EXPECT_EQ(h.GetRed(-1), 0u);
    EXPECT_EQ(h.GetAll(-1), 0u);

    Histogram empty;
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(empty.GetRed(i), 0u);
        EXPECT_EQ(empty.GetGreen(i), 0u);
        EXPECT_EQ(empty.GetBlue(i), 0u);
        EXPECT_EQ(empty.GetAll(i), 0u);
    }

    h.Reset();
    EXPECT_EQ(h.Count(), 0u);
    EXPECT_EQ(h.GetRed(0), 0u);
    h.Set(1, 1, 1);  // counting starts afresh and normalises again
    EXPECT_EQ(h.Count(), 1u);
}
