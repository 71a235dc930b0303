#include "image/ExifStrip.h"

#include "image/TiffBytes.h"

namespace {

constexpr uint16_t kTiffMagic = 42;
constexpr uint16_t kStripOffsets = 273;
constexpr uint16_t kStripByteCounts = 279;
constexpr uint64_t kEntrySize = 12;

}  // namespace

bool FindCr2Strip(const unsigned char* data, unsigned long length, TiffStrip& strip)
{
    // 64-bit positions: no offset or length read from the file can wrap them.
    const uint64_t size = length;
    uint16_t magic = 0;
    uint32_t ifd = 0;
    uint16_t count = 0;
    if (!data || size < 8 || data[0] != 'I' || data[1] != 'I' || !ReadTiffShort(data, 2, size, true, magic) ||
        magic != kTiffMagic || !ReadTiffLong(data, 4, size, true, ifd) || !ReadTiffShort(data, ifd, size, true, count))
        return false;
    uint64_t offset = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uint64_t entry = uint64_t(ifd) + 2 + kEntrySize * i;
        uint16_t tag = 0;
        uint32_t value = 0;
        if (!ReadTiffShort(data, entry, size, true, tag) || !ReadTiffLong(data, entry + 8, size, true, value))
            return false;
        if (tag == kStripOffsets)
            offset = value;
        else if (tag == kStripByteCounts && offset != 0)
        {
            // A strip reaching past the data would make the decoder read outside it.
            if (value == 0 || offset + value > size)
                return false;
            strip.offset = offset;
            strip.length = value;
            return true;
        }
    }
    return false;
}
