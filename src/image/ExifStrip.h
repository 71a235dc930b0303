#pragma once
// Where a CR2 file keeps its full-size JPEG: the first strip of IFD0. The
// preview decoder shows that strip; the metadata tests check it.

#include <cstdint>

struct TiffStrip
{
    uint64_t offset = 0;  // from the start of the file
    uint64_t length = 0;
};

// The strip of IFD0 of a little-endian TIFF file: StripOffsets gives the
// offset, the first StripByteCounts met after a non-zero offset the length
// (each the entry's whole 32-bit value field, whatever its type), so a count
// before the offset finds nothing. False when there is none, the data is not
// such a TIFF (big-endian included), the IFD runs past the data, or the strip
// is empty or does not lie wholly inside the data.
bool FindCr2Strip(const unsigned char* data, unsigned long length, TiffStrip& strip);
