#pragma once
// Encodes a pixel buffer held in memory as a JPEG held in memory; used for
// test pictures and benchmark inputs. Throws a wxString with the library's
// message on failure.

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <vector>

// components: 1 (JCS_GRAYSCALE), 3 (JCS_RGB) or 4 (JCS_CMYK); rows without padding.
std::vector<unsigned char> EncodeJpeg(const unsigned char* pixels, int width, int height, int components,
                                      J_COLOR_SPACE colourSpace, int quality = 95);
