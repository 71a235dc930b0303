// The stand-in's whole state behind one lock: the GUI thread, shot threads
// and the event thread call in at the same time.
#ifndef VARLEN_SDK_SDKSTATE_H
#define VARLEN_SDK_SDKSTATE_H

#include "sdk/CallLog.h"
#include "sdk/EventDispatcher.h"
#include "sdk/Faults.h"
#include "sdk/LiveViewFrames.h"
#include "sdk/Objects.h"
#include "sdk/Pictures.h"
#include "sdk/SimClock.h"
#include "sdk/SimulatedBody.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace sdksim {

struct SdkState {
    std::mutex mutex;
    bool initialized = false;
    bool setupDone = false;            // bodies attached from the environment or by a test
    std::vector<BodyPtr> bodies;       // attached, in the order the camera list gives them
    uint64_t nextBodyNumber = 1;
    ObjectRegistry objects;
    CallLog log;
    FaultTable faults;
    EventDispatcher events;
    SimClock clock;
    std::vector<LiveObject> leaksAtTerminate;
    PictureMaker pictureMaker;         // null: placeholder bytes
    FrameMaker frameMaker;             // null: live-view frames as the body makes them
    int64_t shotDelayMs = 250;         // from the release to the files

    // Downloads stop half-way while held, until the test lets them go.
    bool downloadsHeld = false;
    int downloadsWaiting = 0;
    std::condition_variable downloadLatch;
    // A shot command returns only after its transfer requests were handled.
    bool transferBeforeShotReturns = false;
};

// Lives for the whole process (never destroyed, so no thread outlives it).
SdkState& State();

// Attaches the bodies named by VARLEN_CAMERAS once, unless a test set them up.
void EnsureSetup(SdkState& state);

// A body attached by product name; null when no profile has that name.
BodyPtr AttachBody(SdkState& state, const std::string& productName);

// Queues a property event for the body; the commonest, a changed value, by name.
void QueuePropertyEvent(SdkState& state, const BodyPtr& body, EdsPropertyEvent event, EdsPropertyID id,
                        EdsUInt32 parameter);
void QueuePropertyChanged(SdkState& state, const BodyPtr& body, EdsPropertyID id, EdsInt32 parameter);
void QueueStateEvent(SdkState& state, const BodyPtr& body, EdsStateEvent event, EdsUInt32 parameter);

}  // namespace sdksim

#endif
