#include "image/ExifStrip.h"

namespace {

constexpr uint32_t kTiffMagic = 42;
constexpr uint32_t kStripOffsets = 273;
constexpr uint32_t kStripByteCounts = 279;
constexpr uint64_t kEntrySize = 12;

uint32_t Little16(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

uint32_t Little32(const unsigned char* p)
{
    return Little16(p) | (Little16(p + 2) << 16);
}

}  // namespace

bool FindCr2Strip(const unsigned char* data, unsigned long length, TiffStrip& strip)
{
    // 64-bit positions: no offset or length read from the file can wrap them.
    const uint64_t size = length;
    if (!data || size < 8 || data[0] != 'I' || data[1] != 'I' || Little16(data + 2) != kTiffMagic)
        return false;
    const uint64_t ifd = Little32(data + 4);
    if (ifd + 2 > size)
        return false;
    const uint64_t count = Little16(data + ifd);
    uint64_t offset = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uint64_t entry = ifd + 2 + kEntrySize * i;
        if (entry + kEntrySize > size)
            return false;
        const uint32_t tag = Little16(data + entry);
        const uint32_t value = Little32(data + entry + 8);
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
