// How a body answers property reads and writes: which values it holds, which
// writes it takes, and what a write sets off.
#ifndef VARLEN_SDK_PROPERTYRULES_H
#define VARLEN_SDK_PROPERTYRULES_H

#include "sdk/CallScope.h"

#include <string>
#include <vector>

namespace sdksim {

struct PropertyRead {
    EdsDataType type = kEdsDataType_Unknown;
    std::vector<uint8_t> bytes;
};

// The value of a property of a camera or a live-view image, as it stands now.
EdsError ReadProperty(CallScope& call, EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter, PropertyRead& read);
// Checks and stores a write; a changed value is announced with an event.
EdsError WriteProperty(CallScope& call, EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter,
                       std::vector<uint8_t> bytes);
// Stores a value as the body itself would (a test or the photographer on the
// body): no checks, an event when it changed.
void ChangeOnBody(SdkState& state, const BodyPtr& body, EdsPropertyID id, EdsInt32 parameter,
                  std::vector<uint8_t> bytes);

// Tells the program that the body now offers other values for `id`.
void QueueAllowedValuesChanged(SdkState& state, const BodyPtr& body, EdsPropertyID id);

// The body's own clock as a time record, and set from one.
EdsTime BodyClock(const SdkState& state, const Body& body);
bool SetBodyClock(const SdkState& state, Body& body, const EdsTime& time);

std::string DescribeValue(EdsDataType type, const std::vector<uint8_t>& bytes);

}  // namespace sdksim

#endif
