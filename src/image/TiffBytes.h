#pragma once
// Numbers of TIFF data ("II" little-endian or "MM" big-endian), each read
// only when it lies wholly inside the data: the one bounded reader of the
// metadata parser and the CR2 strip finder.

#include <cstdint>

// False (value untouched) when the 2 bytes at offset are not all inside length.
inline bool ReadTiffShort(const unsigned char* data, uint64_t offset, uint64_t length, bool littleEndian,
                          uint16_t& value)
{
    if (offset > length || length - offset < 2)
        return false;
    const unsigned char* p = data + offset;
    value = littleEndian ? uint16_t(p[0] | (p[1] << 8)) : uint16_t((p[0] << 8) | p[1]);
    return true;
}

// False (value untouched) when the 4 bytes at offset are not all inside length.
inline bool ReadTiffLong(const unsigned char* data, uint64_t offset, uint64_t length, bool littleEndian,
                         uint32_t& value)
{
    if (offset > length || length - offset < 4)
        return false;
    const unsigned char* p = data + offset;
    if (littleEndian)
        value = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    else
        value = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return true;
}
