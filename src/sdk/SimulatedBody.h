// One attached camera body at run time: its properties as they stand now,
// its session, handlers and counters. Guarded by the stand-in's lock.
#ifndef VARLEN_SDK_SIMULATEDBODY_H
#define VARLEN_SDK_SIMULATEDBODY_H

#include "sdk/BodyProfile.h"
#include "sdk/CameraSdk.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdksim {

struct PropertyValue {
    EdsDataType type = kEdsDataType_Unknown;
    std::vector<uint8_t> bytes;
    bool described = false;            // answers EdsGetPropertyDesc
    std::vector<int32_t> allowed;
};

struct EventHandlers {
    EdsPropertyEventHandler property = nullptr;
    void* propertyContext = nullptr;
    EdsObjectEventHandler object = nullptr;
    void* objectContext = nullptr;
    EdsStateEventHandler state = nullptr;
    void* stateContext = nullptr;
};

class Body {
public:
    explicit Body(const BodyProfile& profile, uint64_t serialNumber);

    const BodyProfile& Profile() const { return m_profile; }
    const std::string& ProductName() const { return m_profile.productName; }
    uint64_t Number() const { return m_number; }

    using Key = std::pair<EdsPropertyID, EdsInt32>;
    PropertyValue* Find(EdsPropertyID id, EdsInt32 parameter);
    const PropertyValue* Find(EdsPropertyID id, EdsInt32 parameter) const;
    // Creates the property when missing, with the table's data type.
    PropertyValue& Put(EdsPropertyID id, EdsInt32 parameter);
    void Remove(EdsPropertyID id, EdsInt32 parameter);

    void SetUInt32(EdsPropertyID id, EdsInt32 parameter, uint32_t value);
    bool GetUInt32(EdsPropertyID id, EdsInt32 parameter, uint32_t& value) const;
    void SetText(EdsPropertyID id, const std::string& text);
    std::string GetText(EdsPropertyID id) const;
    void SetAllowed(EdsPropertyID id, const std::vector<uint32_t>& allowed);

    // The body's own clock runs with the stand-in's clock, from an offset.
    int64_t clockOffsetSeconds = 0;

    bool attached = true;
    bool sessionOpen = false;
    bool shutDown = false;              // switched off: every call on it fails
    EdsBaseRef cameraObject = nullptr;  // the live camera reference, if any
    EventHandlers handlers;
    int uiLockDepth = 0;
    int shutDownTimerExtensions = 0;
    EdsCapacity capacity = {0, 0, 0};
    bool capacitySet = false;
    int fileCounter = 0;                // last picture's number, survives reconnection

    // Shooting.
    bool shotUnderWay = false;          // between the release and the files
    uint64_t shotNumber = 0;            // tells a shot's timer from a later shot's
    uint64_t shotTimer = 0;
    bool shutterFullyPressed = false;
    bool bulbExposing = false;
    bool bulbByShutterButton = false;
    uint64_t bulbGeneration = 0;        // ends the bulb-time ticks of an earlier exposure
    int64_t bulbStartMs = 0;
    bool cardPresent = true;
    bool cardFull = false;
    bool jpegBeforeRaw = false;         // order of the two files of a RAW+JPEG shot
    int shotsTaken = 0;

    // Live view.
    bool evfAfRunning = false;
    bool evfAfQuick = true;             // the running autofocus is in quick mode
    int64_t evfAfStartMs = 0;
    int evfAfStartLens = 0;             // lens position when the autofocus began
    int lensFocusPosition = 0;          // steps from the start, nearer is negative
    uint64_t framesServed = 0;
    int downloadsRunning = 0;           // file downloads under way: no frames meanwhile

private:
    BodyProfile m_profile;
    uint64_t m_number;
    std::map<Key, PropertyValue> m_properties;
};

using BodyPtr = std::shared_ptr<Body>;

}  // namespace sdksim

#endif
