#pragma once
// Two histograms alike in their count, every bin of every curve after
// normalising, and the combined curve's maximum.

#include "image/Histogram.h"

#include <gtest/gtest.h>

inline void ExpectSameHistogram(Histogram& actual, Histogram& expected)
{
    ASSERT_EQ(actual.Count(), expected.Count());
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(actual.GetRed(i), expected.GetRed(i)) << i;
        ASSERT_EQ(actual.GetGreen(i), expected.GetGreen(i)) << i;
        ASSERT_EQ(actual.GetBlue(i), expected.GetBlue(i)) << i;
        ASSERT_EQ(actual.GetAll(i), expected.GetAll(i)) << i;
    }
    EXPECT_EQ(actual.m_maxAll, expected.m_maxAll);
}
