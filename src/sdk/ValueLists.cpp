/*
 * Builds lists of camera codes by walking a range and keeping the codes whose remainder marks a
 * valid step, and packs image-quality fields into one number. The functions keep no state; each
 * returns a new list or value.
 */
#include "sdk/ValueLists.h"

namespace sdksim {

// Both bounds are included if they pass the filter: 16 to 24 gives 16, 19, 21, 24.
std::vector<uint32_t> ThirdStops(uint32_t first, uint32_t last)
{
    std::vector<uint32_t> codes;
    for (uint32_t code = first; code <= last; ++code)
        if (code % 8 == 0 || code % 8 == 3 || code % 8 == 5)
            codes.push_back(code);
    return codes;
}

std::vector<uint32_t> HalfStops(uint32_t first, uint32_t last)
{
    std::vector<uint32_t> codes;
    for (uint32_t code = first; code <= last; ++code)
        if (code % 4 == 0)
            codes.push_back(code);
    return codes;
}

std::vector<uint32_t> CompensationThirds(int stops)
{
    std::vector<uint32_t> codes;
    for (int step = stops * 8; step >= -stops * 8; --step) {
        // The remainder of a negative number is negative in C++, so the filter needs the
        // magnitude. One stop gives 8, 5, 3, 0, 0xFD, 0xFB, 0xF8.
        int magnitude = step < 0 ? -step : step;
        if (magnitude % 8 == 0 || magnitude % 8 == 3 || magnitude % 8 == 5)
            codes.push_back(uint32_t(step) & 0xFF);
    }
    return codes;
}

std::vector<uint32_t> Join(std::vector<uint32_t> first, const std::vector<uint32_t>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A small normal JPEG (2, 1, 2) gives 0x02120000.
uint32_t ImageQuality(uint32_t size, uint32_t type, uint32_t compression)
{
    return (size << 24) | (type << 20) | (compression << 16);
}

uint32_t ImageQuality(uint32_t rawSize, uint32_t rawType, uint32_t jpegSize, uint32_t jpegCompression)
{
    return ImageQuality(rawSize, rawType, 0) | (jpegSize << 8) | (kJpeg << 4) | jpegCompression;
}

// `step` must be above 0, or the loop never ends.
std::vector<uint32_t> Range(uint32_t first, uint32_t last, uint32_t step)
{
    std::vector<uint32_t> values;
    for (uint32_t value = first; value <= last; value += step)
        values.push_back(value);
    return values;
}

}  // namespace sdksim
