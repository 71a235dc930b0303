// Test control: values and allowed values as set on the body, and its state.
#include "sdk/SimulatedCamera.h"

#include "sdk/ControlHelpers.h"
#include "sdk/LiveViewBody.h"
#include "sdk/PropertyRules.h"

#include <algorithm>

namespace sdksim {

bool SetValue(const std::string& camera, EdsPropertyID id, uint32_t value, EdsInt32 parameter)
{
    // Stored as four bytes in host order. SetBytes takes the lock, so it must not be held here.
    return SetBytes(camera, id, UInt32Bytes(value), parameter);
}

bool SetBytes(const std::string& camera, EdsPropertyID id, const std::vector<uint8_t>& bytes, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // The change goes through the body's own path for changes instead of being written into the
    // property directly.
    ChangeOnBody(state, body, id, parameter, bytes);
    return true;
}

bool SetText(const std::string& camera, EdsPropertyID id, const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The ending zero is part of the stored value: "AB" is kept as three bytes and an empty text
    // as one.
    bytes.push_back(0);
    return SetBytes(camera, id, bytes, 0);
}

bool SetAllowedValues(const std::string& camera, EdsPropertyID id, const std::vector<uint32_t>& allowed)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // Announced only when the body offers something else than before.
    const PropertyValue* before = body->Find(id, 0);
    // Worked out before SetAllowed replaces the old list. A property that is missing or not yet
    // described counts as different, even when the new list is empty. Length and order matter too,
    // so {1, 2} and {2, 1} differ.
    const bool same = before && before->described &&
                      std::equal(before->allowed.begin(), before->allowed.end(), allowed.begin(), allowed.end(),
                                 [](int32_t held, uint32_t asked) { return uint32_t(held) == asked; });
    body->SetAllowed(id, allowed);
    if (!same)
        QueueAllowedValuesChanged(state, body, id);
    return true;
}

bool RemoveProperty(const std::string& camera, EdsPropertyID id, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    body->Remove(id, parameter);
    // True means that the camera was found, not that it had the property.
    return true;
}

bool Value(const std::string& camera, EdsPropertyID id, uint32_t& value, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // False covers both an unknown camera and a value that cannot be read as a 32-bit number. With
    // an unknown camera the caller's variable is left as it was.
    return body && body->GetUInt32(id, parameter, value);
}

std::vector<uint8_t> Bytes(const std::string& camera, EdsPropertyID id, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    const PropertyValue* value = body ? body->Find(id, parameter) : nullptr;
    // The bytes are copied while the lock is held, as the pointer leads into the body. An empty
    // result can mean no such camera, no such property or an empty value.
    return value ? value->bytes : std::vector<uint8_t>();
}

std::string Text(const std::string& camera, EdsPropertyID id)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // An unknown camera gives an empty text, which looks the same as a property holding one.
    return body ? body->GetText(id) : std::string();
}

std::vector<int32_t> AllowedValues(const std::string& camera, EdsPropertyID id)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    const PropertyValue* value = body ? body->Find(id, 0) : nullptr;
    // Only the list under parameter 0 is looked at, the same one SetAllowedValues compares with.
    // It too is copied under the lock.
    return value ? value->allowed : std::vector<int32_t>();
}

EdsTime BodyClockNow(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // An unknown camera gives a time with all fields zero, which is no valid date.
    return body ? BodyClock(state, *body) : EdsTime{0, 0, 0, 0, 0, 0, 0};
}

BodyStatus Status(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // An unknown camera returns this untouched. Otherwise all fields are filled under one lock, so
    // they belong to the same moment.
    BodyStatus status;
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return status;
    status.attached = body->attached;
    status.sessionOpen = body->sessionOpen;
    status.shutDown = body->shutDown;
    // Only whether a handler is registered is told, not which one.
    status.propertyHandler = body->handlers.property != nullptr;
    status.objectHandler = body->handlers.object != nullptr;
    status.stateHandler = body->handlers.state != nullptr;
    status.uiLockDepth = body->uiLockDepth;
    status.shutDownTimerExtensions = body->shutDownTimerExtensions;
    status.capacitySet = body->capacitySet;
    status.capacity = body->capacity;
    status.shotsTaken = body->shotsTaken;
    status.shotUnderWay = body->shotUnderWay;
    status.bulbExposing = body->bulbExposing;
    status.evfAfRunning = body->evfAfRunning;
    status.lensFocusPosition = body->lensFocusPosition;
    status.fileCounter = body->fileCounter;
    body->GetUInt32(kEdsPropID_Evf_OutputDevice, 0, status.evfOutputDevice);
    // The live-view values as the next frame reads them.
    const EvfFrameInfo frame = NextFrameInfo(*body);
    status.evfZoom = frame.zoom;
    status.evfZoomPosition = frame.zoomPosition;
    status.depthOfFieldPreview = frame.depthOfFieldPreview;
    status.framesServed = body->framesServed;
    return status;
}

}  // namespace sdksim
