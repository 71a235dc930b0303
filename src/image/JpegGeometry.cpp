/*
 * Integer arithmetic that splits a reduction between the library's transform and the shrink after
 * it. ChooseDctEighths aims at the size FitIntoBox computes, so its scale leaves enough pixels for
 * that size.
 */
#include "image/JpegGeometry.h"

#include <algorithm>

int ChooseDctScale(int64_t imageWidth, int64_t imageHeight, int64_t maxWidth, int64_t maxHeight)
{
    if (!(imageWidth >= 2 * maxWidth && imageHeight >= maxHeight))
        return 1;
    // 4000 x 3000 into 600 x 600: a half is still 2000 wide, a quarter is 1000, under 1200, so 4.
    for (int d = 2; d <= 8; d *= 2) {
        if (imageWidth / d < 2 * maxWidth || imageHeight / d < maxHeight)
            return d;
    }
    return 8;
}

int ChooseDctEighths(int64_t imageWidth, int64_t imageHeight, int64_t maxWidth, int64_t maxHeight)
{
    if (imageWidth < 1 || imageHeight < 1 || maxWidth < 1 || maxHeight < 1)
        return 8;
    const FittedSize fitted = FitIntoBox(int(std::min<int64_t>(imageWidth, INT32_MAX)),
                                         int(std::min<int64_t>(imageHeight, INT32_MAX)),
                                         int(std::min<int64_t>(maxWidth, INT32_MAX)),
                                         int(std::min<int64_t>(maxHeight, INT32_MAX)));
    // 1000 x 800 into 600 x 600 fits as 600 x 480: four eighths give only 500 across, five give
    // 625 x 500, so 5.
    for (int n = 1; n < 8; ++n) {
        // The library rounds scaled sizes up.
        if ((imageWidth * n + 7) / 8 >= fitted.width && (imageHeight * n + 7) / 8 >= fitted.height)
            return n;
    }
    return 8;
}

FittedSize FitIntoBox(int srcWidth, int srcHeight, int maxWidth, int maxHeight)
{
    int64_t width = maxWidth;
    int64_t height = int64_t(maxWidth) * srcHeight / srcWidth;
    // 1000 x 2000 into 600 x 600: full width would need a height of 1200, so the height limits and
    // the width becomes 300.
    if (maxHeight < height) {
        width = int64_t(maxHeight) * srcWidth / srcHeight;
        height = maxHeight;
    }
    if (width >= srcWidth)
        return { srcWidth, srcHeight };
    // A very long and thin picture can round to nothing across.
    return { int(std::max<int64_t>(width, 1)), int(std::max<int64_t>(height, 1)) };
}
