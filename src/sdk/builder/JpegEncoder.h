#pragma once
// Pixels held in memory to a plain JPEG held in memory (SOI ... EOI, no JFIF
// or EXIF segment): the pictures of the camera files, and decoder test inputs
// in the colour spaces no camera writes (greyscale, CMYK).

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace FileBuilder {

// components: 1 (JCS_GRAYSCALE), 3 (JCS_RGB) or 4 (JCS_CMYK); rows top to
// bottom without padding. Throws std::invalid_argument when the pixels do not
// fill the picture, std::runtime_error with the library's message when it fails.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int components,
                                J_COLOR_SPACE colourSpace, int quality);

}  // namespace FileBuilder
