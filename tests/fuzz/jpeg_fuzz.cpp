// Fuzz target: the JPEG and CR2-strip decoding path in its pixel form (no
// display), with the histogram and every option of the pipeline. Errors
// must come out as the library's message or as no picture, never as a
// crash or a read outside the input.
#include "image/Histogram.h"
#include "image/JpegDecoder.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!wxInitialize())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The options come from the last byte, so seed files stay plain files.
    const uint8_t options = data[size - 1];
    const int rotation = (options & 3) * 90;
    const bool grey = options & 4;
    const bool mirror = options & 8;
    const int sharpen = (options & 16) ? 60 : 0;
    const int maxWidth = (options & 32) ? 64 : 320;
    const int maxHeight = (options & 64) ? 48 : 240;
    Histogram histogram;
    try {
        const wxImage image =
            jpeg_to_image(data, size, &histogram, rotation, maxWidth, maxHeight, grey, sharpen, mirror);
        if (image.IsOk() && (image.GetWidth() < 1 || image.GetHeight() < 1))
            __builtin_trap();
    } catch (const wxString&) {
        // the library's message: a clean ending
    }
    return 0;
}
