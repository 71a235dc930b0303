// varlen-test: sanitize
#include <gtest/gtest.h>

#include "image/JpegGeometry.h"

#include <climits>

struct ScaleCase
{
    int width, height, maxWidth, maxHeight;
    int denominator;
};

TEST(JpegGeometry, DctScaleIsTheFirstThatMakesThePictureNarrowerThanTwiceTheBoxOrLowerThanIt)
{
    const ScaleCase cases[] = {
        { 3888, 2592, 800, 600, 4 },       // 1944 x 1296 goes on, 972 < 1600 stops
        { 3888, 2592, 600, 800, 4 },       // the turned box: 972 < 1200 stops
        { 5616, 3744, 800, 600, 4 },       // 1404 < 1600
        { 3888, 2592, 1945, 600, 1 },      // not twice the box wide: no scaling
        { 3888, 2592, 1944, 600, 2 },      // exactly twice: halved
        { 3888, 2592, 800, 2593, 1 },      // lower than the box
        { 3888, 2592, 300, 1000, 4 },      // the height stops it: 648 < 1000
        { 20000, 20000, 100, 100, 8 },     // nothing stops it: 1/8
        { 5616, 3744, 100000, 100000, 1 }, // the preview window's box
        { 5616, 3744, INT_MAX, INT_MAX, 1 },
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.maxWidth << "x"
                                        << c.maxHeight);
        EXPECT_EQ(ChooseDctScale(c.width, c.height, c.maxWidth, c.maxHeight), c.denominator);
    }
}

TEST(JpegGeometry, EighthScaleIsTheSmallestThatStillHoldsTheFit)
{
    const struct
    {
        int width, height, maxWidth, maxHeight;
        int eighths;
    } cases[] = {
        { 1024, 680, 600, 400, 5 },        // 640 x 425 holds 600 x 398
        { 1024, 680, 512, 340, 4 },        // exactly half
        { 1024, 680, 513, 400, 5 },        // a pixel more than half
        { 1024, 680, 1024, 680, 8 },       // shown as it is
        { 1024, 680, 5000, 5000, 8 },      // never enlarged
        { 1024, 680, 128, 85, 1 },
        { 680, 1024, 400, 600, 5 },        // a portrait box for a portrait picture
        { 1023, 679, 600, 400, 5 },        // scaled sizes round up
        { 100, 100, 0, 0, 8 },             // no box: unscaled
        { 5616, 3744, INT_MAX, INT_MAX, 8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.maxWidth << "x"
                                        << c.maxHeight);
        EXPECT_EQ(ChooseDctEighths(c.width, c.height, c.maxWidth, c.maxHeight), c.eighths);
    }
}

struct FitCase
{
    int srcWidth, srcHeight, maxWidth, maxHeight;
    int width, height;
};

TEST(JpegGeometry, FitKeepsProportionsNeverEnlargesAndNeverOverflows)
{
    const FitCase cases[] = {
        { 972, 648, 800, 600, 800, 533 },              // 533 = 800 x 648 / 972
        { 972, 648, 600, 800, 600, 400 },              // turned box
        { 1404, 936, 800, 600, 800, 533 },
        { 648, 972, 800, 600, 400, 600 },              // height limits: 400 = 600 x 648 / 972
        { 640, 480, 800, 600, 640, 480 },              // smaller than the box: kept
        { 5616, 3744, 100000, 100000, 5616, 3744 },    // preview window
        { 30000, 25000, 100000, 100000, 30000, 25000 },// 100000 x 25000 overflows int
        { 30000, 25000, INT_MAX, INT_MAX, 30000, 25000 },
        { 30000, 25000, 3000, 100000, 3000, 2500 },
        { 8000, 2, 800, 600, 800, 1 },                 // rounds to no height: at least one row
        { 2, 8000, 800, 600, 1, 600 },
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcWidth << "x" << c.srcHeight << " into " << c.maxWidth << "x"
                                        << c.maxHeight);
        const FittedSize fitted = FitIntoBox(c.srcWidth, c.srcHeight, c.maxWidth, c.maxHeight);
        EXPECT_EQ(fitted.width, c.width);
        EXPECT_EQ(fitted.height, c.height);
    }
}
