// The runs of camera codes bodies offer (shutter speeds, apertures, ISO,
// compensation), built from the camera's coding: 8 steps a stop, thirds at
// +3 and +5, halves at +4.
#ifndef VARLEN_SDK_VALUELISTS_H
#define VARLEN_SDK_VALUELISTS_H

#include <cstdint>
#include <vector>

namespace sdksim {

std::vector<uint32_t> ThirdStops(uint32_t first, uint32_t last);
std::vector<uint32_t> HalfStops(uint32_t first, uint32_t last);
// Compensation from -stops to +stops as the camera's 8-bit codes.
std::vector<uint32_t> CompensationThirds(int stops);
std::vector<uint32_t> Join(std::vector<uint32_t> first, const std::vector<uint32_t>& second);

// The camera's image-quality values: size, type and compression of the
// first image, then of the second, in 4-bit fields. JPEG type 1, RAW type 2
// on older bodies and 6 on newer ones; sizes 0 large, 1 medium, 2 small,
// 5 medium 1, 6 medium 2; compression 2 normal, 3 fine, 4 RAW.
constexpr uint32_t kJpeg = 1;
constexpr uint32_t kOldRaw = 2;
constexpr uint32_t kRaw = 6;
constexpr uint32_t kNormal = 2;
constexpr uint32_t kFine = 3;
constexpr uint32_t kRawCompression = 4;
uint32_t ImageQuality(uint32_t size, uint32_t type, uint32_t compression);
uint32_t ImageQuality(uint32_t rawSize, uint32_t rawType, uint32_t jpegSize, uint32_t jpegCompression);

// A run of plain numbers (colour temperatures).
std::vector<uint32_t> Range(uint32_t first, uint32_t last, uint32_t step);

}  // namespace sdksim

#endif
