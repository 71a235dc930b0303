// What the control files share: finding a body by name under the lock.
#ifndef VARLEN_SDK_CONTROLHELPERS_H
#define VARLEN_SDK_CONTROLHELPERS_H

#include "sdk/SdkState.h"

#include <mutex>
#include <string>
#include <vector>

namespace sdksim {

using Lock = std::unique_lock<std::mutex>;

// The first attached body of that product name (Kiss and Rebel names included).
BodyPtr FindBody(SdkState& state, const std::string& camera);
std::vector<uint8_t> UInt32Bytes(uint32_t value);

}  // namespace sdksim

#endif
