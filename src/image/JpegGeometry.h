#pragma once
// Sizes of a decode: the library's DCT scale and the fit into the box.
// Every product is formed in 64 bits: the preview window asks for a box of
// 100000 x 100000, which overflows int.

#include <cstdint>

// Denominator (1, 2, 4 or 8) for the library's DCT scaling: the first of
// 2, 4, 8 at which the picture becomes narrower than twice the box or
// lower than the box; 1 when the picture is not that large to begin with.
int ChooseDctScale(int64_t imageWidth, int64_t imageHeight, int64_t maxWidth, int64_t maxHeight);

// Numerator over 8 (1 to 8) for a picture that ChooseDctScale leaves at 1:
// the smallest eighth-scale that still holds the picture's fit into the box
// in both directions, so the shrink that follows is short.
int ChooseDctEighths(int64_t imageWidth, int64_t imageHeight, int64_t maxWidth, int64_t maxHeight);

struct FittedSize
{
    int width;
    int height;
};

// The size of srcWidth x srcHeight fitted into the box, proportions kept;
// never larger than the source (no enlargement) and never below 1 x 1.
// The box must be at least 1 x 1.
FittedSize FitIntoBox(int srcWidth, int srcHeight, int maxWidth, int maxHeight);
