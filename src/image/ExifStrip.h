#pragma once
// Where a CR2 file keeps its full-size JPEG: the first strip of IFD0.

#include <cstdint>

struct TiffStrip
{
    uint64_t offset = 0;  // from the start of the file
    uint64_t length = 0;
};

// The first strip of IFD0 of a little-endian TIFF file, read the way the
// preview decoder reads it (StripOffsets must come before StripByteCounts).
// False when there is none, the data is not such a TIFF, or the strip does
// not lie wholly inside the data.
bool FindCr2Strip(const unsigned char* data, unsigned long length, TiffStrip& strip);
