/*
 * Looks a body up by its profile's product name, falling back to the name as given when no profile
 * matches, and lays a 32-bit value out in host byte order.
 */
#include "sdk/ControlHelpers.h"

#include "sdk/BodyProfile.h"

#include <cstring>

namespace sdksim {

BodyPtr FindBody(SdkState& state, const std::string& camera)
{
    const BodyProfile* profile = FindBodyProfile(camera);
    const std::string& name = profile ? profile->productName : camera;
    for (const BodyPtr& body : state.bodies)
        if (body->ProductName() == name)
            return body;
    return nullptr;
}

std::vector<uint8_t> UInt32Bytes(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

}  // namespace sdksim
