#include <gtest/gtest.h>

#include "mainwindow/WindowGeometry.h"

TEST(WindowGeometry, FirstStartHeightShowsTheColumnWithinTheWorkArea)
{
    struct Case
    {
        int column;
        int workArea;
        int height;
    };
    // Default 600, 60 around the column.
    const Case cases[] = {
        {400, 1000, 600},   // the column fits the default: kept
        {540, 1000, 600},   // exactly
        {800, 1000, 860},   // grown to the column
        {800, 700, 700},    // bounded by the work area: the column scrolls
        {400, 500, 500},    // a screen below the default
        {800, 0, 860},      // no work area known
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstStartHeight(600, c.column, 60, c.workArea), c.height) << c.column << " in " << c.workArea;
}
