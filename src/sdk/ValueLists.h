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

// A run of plain numbers (colour temperatures).
std::vector<uint32_t> Range(uint32_t first, uint32_t last, uint32_t step);

}  // namespace sdksim

#endif
