#include "image/ExifStrip.h"

namespace {

constexpr int kStripOffsets = 273;
constexpr int kStripByteCounts = 279;

uint32_t Little16(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

uint32_t Little32(const unsigned char* p)
{
    return Little16(p) | (Little16(p + 2) << 16);
}

// The first value of a SHORT or LONG entry, wherever it is stored.
bool FirstValue(const unsigned char* data, uint64_t size, const unsigned char* entry, uint32_t& value)
{
    const uint32_t type = Little16(entry + 2);
    const uint32_t count = Little32(entry + 4);
    const uint32_t field = Little32(entry + 8);
    if (count == 0 || (type != 3 && type != 4))
        return false;
    const uint64_t bytes = type == 3 ? 2 : 4;
    if (uint64_t(count) * bytes <= 4)
    {
        value = type == 3 ? Little16(entry + 8) : field;
        return true;
    }
    if (uint64_t(field) + bytes > size)
        return false;
    value = type == 3 ? Little16(data + field) : Little32(data + field);
    return true;
}

}  // namespace

bool FindCr2Strip(const unsigned char* data, unsigned long length, TiffStrip& strip)
{
    const uint64_t size = length;
    if (!data || size < 8 || data[0] != 'I' || data[1] != 'I' || Little16(data + 2) != 42)
        return false;
    const uint64_t ifd = Little32(data + 4);
    if (ifd + 2 > size)
        return false;
    const uint64_t count = Little16(data + ifd);
    uint32_t offset = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uint64_t entry = ifd + 2 + 12 * i;
        if (entry + 12 > size)
            return false;
        const uint32_t tag = Little16(data + entry);
        uint32_t value = 0;
        if (tag == kStripOffsets)
        {
            if (!FirstValue(data, size, data + entry, value))
                return false;
            offset = value;
        }
        else if (tag == kStripByteCounts && offset != 0)
        {
            if (!FirstValue(data, size, data + entry, value))
                return false;
            if (value == 0 || uint64_t(offset) + value > size)
                return false;
            strip.offset = offset;
            strip.length = value;
            return true;
        }
    }
    return false;
}
