#pragma once
// The pixel steps after decoding, on RGB buffers (see JpegPicture.h).
// None needs a display; all may run on any thread.

#include "image/JpegPicture.h"

class Histogram;

// Bilinear shrink of a srcWidth x srcHeight picture to width x height,
// written into the same buffer from its start (every output pixel lies at or
// before the source pixels still to be read). Counts each output pixel into
// `histogram` when one is given. The target must not be larger than the source.
void ResampleBilinear(unsigned char* rgb, int srcWidth, int srcHeight, int width, int height,
                      Histogram* histogram);

// Counts every pixel of a picture that is shown at its decoded size.
void CountHistogram(const unsigned char* rgb, int width, int height, Histogram* histogram);

// 3 x 3 sharpening in place: corners -1, edges -2, centre (100 - amount) / 2 + 13,
// divided by the kernel's sum; pixels outside the picture count as the centre.
// Leaves the picture as it was if the scratch buffer cannot be had.
void gaSharpenImage(unsigned char* rgb, int width, int height, int amount);

// Every pixel becomes the mean of its three channels.
void MakeGrey(unsigned char* rgb, int width, int height);

// Clockwise turn by 90, 180 or 270 degrees (any other value: unchanged).
// False when memory for the turned copy ran out (the picture is unchanged).
bool RotatePicture(RgbPicture& picture, int rotation);

// Left to right, in place.
void MirrorPicture(unsigned char* rgb, int width, int height);
