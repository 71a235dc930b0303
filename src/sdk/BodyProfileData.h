// The bodies' own data, one file per family.
#ifndef VARLEN_SDK_BODYPROFILEDATA_H
#define VARLEN_SDK_BODYPROFILEDATA_H

#include "sdk/BodyProfile.h"

#include <vector>

namespace sdksim {

std::vector<BodyProfile> LiveViewBodyProfiles();
std::vector<BodyProfile> OlderBodyProfiles();

}  // namespace sdksim

#endif
