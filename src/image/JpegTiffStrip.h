#pragma once
// Finds the JPEG picture stored as the strip of IFD0 in a little-endian
// TIFF container such as a .CR2.

#include <cstdint>

namespace jpeg_tiff {

// Bounded readers; throw the int 100 when the value does not lie inside `length`.
uint16_t readShort(const unsigned char* data, unsigned long offset, unsigned long length, bool littleEndian);
uint32_t readLong(const unsigned char* data, unsigned long offset, unsigned long length, bool littleEndian);

// Walks IFD0 (little-endian data): StripOffsets gives the offset, and the
// first StripByteCounts met after a non-zero offset gives the size.
// False when there is no such strip or it does not lie wholly inside the
// data; throws the int 100 for a read past the end.
bool FindJpegStrip(const unsigned char* data, unsigned long length, unsigned long* offset, unsigned long* size);

}  // namespace jpeg_tiff
