/*
 * Turns the program's size/quality codes into the image-quality values a body reports, and holds
 * each family's list of codes. The lists do not depend on the protocol; it enters only on
 * conversion, where it decides the RAW type. A code describes up to two images, and each becomes
 * one 16-bit half of the value.
 */
#include "sdk/BodyProfileQualities.h"

namespace sdksim {

namespace {

// One image of the body's value: 4-bit size, type (1 JPEG, 2 or 6 RAW) and
// compression (2 normal, 3 fine, 4 RAW).
uint32_t ImageFields(Protocol protocol, uint32_t size, uint32_t quality)
{
    const uint32_t raw = protocol == Protocol::Newer ? 6 : 2;
    switch (quality) {
    case 4:
        return (size & 0xF) << 8 | raw << 4 | 4;
    case 3:
    case 2:
        return (size & 0xF) << 8 | 1 << 4 | quality;
    default:
        // A quality of 0 means no such image, so the second half of a single-image code is 0.
        return 0;
    }
}

}  // namespace

// The low byte of each half of the code is the first image, the next byte the second. Code
// 0x1000304 has quality 0x304 and size 0x100: a large RAW gives 0x64 on the newer protocol, a
// medium fine JPEG 0x113, together 0x00640113. The older protocol gives 0x00240113.
uint32_t ImageQualityValue(Protocol protocol, uint32_t sizeQualityCode)
{
    const uint32_t quality = sizeQualityCode & 0xFFFF;
    const uint32_t size = sizeQualityCode >> 16;
    const uint32_t first = ImageFields(protocol, size & 0xFF, quality & 0xFF);
    const uint32_t second = ImageFields(protocol, size >> 8, quality >> 8);
    return first << 16 | second;
}

// Keeps the order and length of the list, so positions match between codes and values.
std::vector<uint32_t> ImageQualityValues(Protocol protocol, const std::vector<uint32_t>& sizeQualityCodes)
{
    std::vector<uint32_t> values;
    for (uint32_t code : sizeQualityCodes)
        values.push_back(ImageQualityValue(protocol, code));
    return values;
}

// The offers, one per line.
const std::vector<uint32_t>& Eos20DFamilyQualities()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<uint32_t> codes = {0x304, 0x204, 0x1000304, 0x1000204, 0x2000304, 0x2000204, 0x4, 0x3, 0x2, 0x10003, 0x10002, 0x20003, 0x20002};
    return codes;
}

const std::vector<uint32_t>& Eos450DFamilyQualities()
{
    static const std::vector<uint32_t> codes = {0x304, 0x4, 0x3, 0x2, 0x10003, 0x10002, 0x20003, 0x20002};
    return codes;
}

const std::vector<uint32_t>& Eos40DQualities()
{
    // The low size byte belongs to the RAW when there are two images: 0x1020304 is a small RAW (2)
    // with a medium fine JPEG (1).
    static const std::vector<uint32_t> codes = {0x304, 0x204, 0x1000304, 0x1000204, 0x2000304, 0x2000204, 0x20304, 0x20204, 0x1020304, 0x1020204, 0x2020304, 0x2020204, 0x4, 0x20004, 0x3, 0x2, 0x10003, 0x10002, 0x20003, 0x20002};
    return codes;
}

const std::vector<uint32_t>& Eos50DFamilyQualities()
{
    static const std::vector<uint32_t> codes = {0x304, 0x204, 0x1000304, 0x1000204, 0x2000304, 0x2000204, 0x10304, 0x10204, 0x1010304, 0x1010204, 0x2010304, 0x2010204, 0x20304, 0x20204, 0x1020304, 0x1020204, 0x2020304, 0x2020204, 0x4, 0x10004, 0x20004, 0x3, 0x2, 0x10003, 0x10002, 0x20003, 0x20002};
    return codes;
}

const std::vector<uint32_t>& Eos1D2Qualities()
{
    static const std::vector<uint32_t> codes = {0x304, 0x5000304, 0x6000304, 0x2000304, 0x4, 0x3, 0x50003, 0x60003, 0x20003};
    return codes;
}

const std::vector<uint32_t>& Eos1D3Qualities()
{
    static const std::vector<uint32_t> codes = {0x304, 0x5000304, 0x6000304, 0x2000304, 0x4, 0x20304, 0x5020304, 0x6020304, 0x2020304, 0x20004, 0x3, 0x50003, 0x60003, 0x20003};
    return codes;
}

const std::vector<uint32_t>& Eos1D4Qualities()
{
    static const std::vector<uint32_t> codes = {0x304, 0x5000304, 0x6000304, 0x2000304, 0x4, 0x10304, 0x5010304, 0x6010304, 0x2010304, 0x10004, 0x20304, 0x5020304, 0x6020304, 0x2020304, 0x20004, 0x3, 0x50003, 0x60003, 0x20003};
    return codes;
}

const std::vector<uint32_t>& Eos1DQualities()
{
    static const std::vector<uint32_t> codes = {0x304, 0x1000304, 0x2000304, 0x4, 0x3, 0x10003, 0x20003};
    return codes;
}

const std::vector<uint32_t>& Eos300DQualities()
{
    // Has no plain 0x4, so RAW comes only together with the JPEG.
    static const std::vector<uint32_t> codes = {0x304, 0x3, 0x2, 0x10003, 0x10002, 0x20003, 0x20002};
    return codes;
}

}  // namespace sdksim
