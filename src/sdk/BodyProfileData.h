// The bodies' own data, one file per family.
#ifndef VARLEN_SDK_BODYPROFILEDATA_H
#define VARLEN_SDK_BODYPROFILEDATA_H

#include "sdk/BodyProfile.h"

#include <cstdint>
#include <vector>

namespace sdksim {

// Offers several families share.
inline const std::vector<uint32_t> kSaveTo = {1, 2, 3};
inline const std::vector<uint32_t> kCreativeModes = {0, 1, 2, 3, 4};
inline const std::vector<uint32_t> kMetering = {3, 4, 1, 5};
// The metering list without its 1. It is written out separately, so a change to one list does not
// reach the other.
inline const std::vector<uint32_t> kMeteringNoSpot = {3, 4, 5};
inline const std::vector<uint32_t> kAfModes = {0, 1, 2};
inline const std::vector<uint32_t> kWhiteBalances = {0, 1, 8, 2, 3, 4, 5, 6, 9};
// The same order as the full white balance list, only without the final 9.
inline const std::vector<uint32_t> kWhiteBalancesNoKelvin = {0, 1, 8, 2, 3, 4, 5, 6};
inline const std::vector<uint32_t> kPictureStyles = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x21, 0x22, 0x23};
inline const std::vector<uint32_t> kColourSpaces = {1, 2};

// Both functions return their profiles by value, so the caller owns the vector it gets.
std::vector<BodyProfile> LiveViewBodyProfiles();
std::vector<BodyProfile> OlderBodyProfiles();

}  // namespace sdksim

#endif
