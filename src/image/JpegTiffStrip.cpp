/*
 * Walks the first directory of a TIFF block to find an embedded JPEG, using two readers that check
 * their range before touching a byte. FindJpegStrip tests the magic number, follows the directory
 * offset held at byte 4 and scans the entries for the strip's position and size. A truncated file
 * leaves through the readers' throw, while a well-formed one without a usable strip returns false.
 */
#include "image/JpegTiffStrip.h"

namespace jpeg_tiff {

namespace {
const int kReadPastEnd = 100;
const uint16_t kTiffMagic = 42;
const uint16_t kStripOffsets = 273;
const uint16_t kStripByteCounts = 279;
const unsigned long kEntrySize = 12;
}  // namespace

uint16_t readShort(const unsigned char* data, unsigned long offset, unsigned long length, bool littleEndian)
{
    // Testing offset first keeps the unsigned subtraction from wrapping. With length 10, offset 8
    // leaves 2 bytes and passes, offset 9 leaves 1 and throws.
    if (offset > length || length - offset < 2)
        throw kReadPastEnd;
    const unsigned char* p = data + offset;
    return littleEndian ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[0] << 8 | p[1]);
}

uint32_t readLong(const unsigned char* data, unsigned long offset, unsigned long length, bool littleEndian)
{
    if (offset > length || length - offset < 4)
        throw kReadPastEnd;
    const unsigned char* p = data + offset;
    // Each byte is widened before its shift, since a top byte of 0x80 or more would overflow a
    // signed int.
    if (littleEndian)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool FindJpegStrip(const unsigned char* data, unsigned long length, unsigned long* offset, unsigned long* size)
{
    if (readShort(data, 2, length, true) != kTiffMagic)
        return false;
    const unsigned long ifd = readLong(data, 4, length, true);
    const unsigned count = readShort(data, ifd, length, true);
    unsigned long stripOffset = 0;
    for (unsigned i = 0; i < count; ++i) {
        // The 2 skips the entry count. With ifd 16, entry 1 starts at 16 + 2 + 12 = 30 and its
        // value at 38.
        const unsigned long entry = ifd + 2 + i * kEntrySize;
        const uint16_t tag = readShort(data, entry, length, true);
        const uint32_t value = readLong(data, entry + 8, length, true);
        if (tag == kStripOffsets) {
            stripOffset = value;
        } else if (tag == kStripByteCounts && stripOffset != 0) {
            // A strip reaching past the file would make the decoder read
            // outside the buffer.
            if (stripOffset >= length || value > length - stripOffset)
                return false;
            *offset = stripOffset;
            *size = value;
            return true;
        }
    }
    return false;
}

}  // namespace jpeg_tiff
