#pragma once
// JPEG bytes in memory (or the JPEG strip of a little-endian TIFF such as a
// .CR2) to a picture that fits a box: the library's DCT scaling, a bilinear
// shrink to the exact size, then sharpening, grey, a clockwise turn and a
// mirror, counting the histogram of the shown pixels on the way.
//
// Errors in plain JPEG data are thrown as a wxString with the library's
// message (also for its first warning); errors in a TIFF's strip give no
// picture. The pixel forms (RgbPicture, wxImage) need no display and may run
// on any thread; only the wxBitmap forms belong to the GUI thread.
//
// rotation: 0, 90, 180 or 270 degrees clockwise; the box is given for the
// turned picture. sharpen: 1 to 100, anything else means none.

#include "image/JpegPicture.h"

#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>

class Histogram;
class wxBitmap;

// Largest picture the decoder will hold: far above any camera's, far below
// what would exhaust memory.
constexpr int64_t kMaxDecodedPixels = 120000000;

// The whole pipeline for JPEG bytes only; not IsOk() when there is no picture.
RgbPicture DecodeJpegPicture(const void* data, unsigned long length, Histogram* histogram, int rotation,
                             int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror);

wxImage jpeg_to_image(const unsigned char* data, unsigned long length, Histogram* histogram, int rotation,
                      int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror);
wxImage jpeg_to_image_impl(const void* data, unsigned long length, Histogram* histogram, int rotation,
                           int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror);

// A new bitmap owned by the caller, or null.
wxBitmap* jpeg_to_bitmap(const unsigned char* data, unsigned long length, Histogram* histogram, int rotation,
                         int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror);
wxBitmap* jpeg_to_bitmap_impl(const void* data, unsigned long length, Histogram* histogram, int rotation,
                              int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror);

// Reads the whole file and decodes it as jpeg_to_bitmap does (no histogram,
// no mirror); no picture when the file cannot be read in full.
wxImage GetImageFromJpeg(const wxString& path, int maxWidth, int maxHeight, int rotation, bool grey, int sharpen);
wxBitmap* GetBitmapFromJpeg(const wxString& path, int maxWidth, int maxHeight, int rotation, bool grey,
                            int sharpen);
