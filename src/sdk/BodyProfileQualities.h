// The image qualities bodies offer, written as the program's size/quality
// codes (size << 16 | quality; quality 2 normal JPEG, 3 fine JPEG, 4 RAW,
// second image in bits 8-15; sizes 0 large, 1 medium, 2 small, 5 medium 1,
// 6 medium 2) and turned into the body's own image-quality values.
#ifndef VARLEN_SDK_BODYPROFILEQUALITIES_H
#define VARLEN_SDK_BODYPROFILEQUALITIES_H

#include <cstdint>
#include <vector>

namespace sdksim {

// Bodies of the newer protocol report a RAW as type 6, the others as type 2.
enum class Protocol { Older, Newer };

// The body's image-quality value (property 0x100) for a size/quality code.
uint32_t ImageQualityValue(Protocol protocol, uint32_t sizeQualityCode);
std::vector<uint32_t> ImageQualityValues(Protocol protocol, const std::vector<uint32_t>& sizeQualityCodes);

// Each family's offer, in the order the settings panel lists it.
const std::vector<uint32_t>& Eos20DFamilyQualities();   // RAW alone or with any JPEG, JPEGs
const std::vector<uint32_t>& Eos450DFamilyQualities();  // RAW, RAW + large fine, JPEGs
const std::vector<uint32_t>& Eos40DQualities();         // RAW and small RAW
const std::vector<uint32_t>& Eos50DFamilyQualities();   // RAW, medium and small RAW
const std::vector<uint32_t>& Eos1D2Qualities();         // fine JPEGs in four sizes
const std::vector<uint32_t>& Eos1D3Qualities();
const std::vector<uint32_t>& Eos1D4Qualities();
const std::vector<uint32_t>& Eos1DQualities();          // the Eos20D offer in fine JPEG only
const std::vector<uint32_t>& Eos300DQualities();        // RAW with large fine JPEG, JPEGs

}  // namespace sdksim

#endif
