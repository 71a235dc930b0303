// Test control: the SDK reset, bodies attached and detached, the set-up.
#include "sdk/SimulatedCamera.h"

#include "sdk/ControlHelpers.h"
#include "sdk/BodyProfile.h"
#include "sdk/EnvSetup.h"

namespace sdksim {

namespace {

// Stopping the events comes first: it lets the lock go while the event thread ends, and that
// thread may still use bodies and objects until then. The rest is cleared once the lock is held
// again.
void StopEverything(SdkState& state, Lock& lock)
{
    state.events.Stop(state, lock);
    state.events.SetDeterministic(false);
    state.events.ClearDelivered();
    state.objects.ReleaseEverything();
    state.objects.Clear();
    // Others may still hold a BodyPtr, such as a download under way, which ends when it sees this
    // flag.
    for (const BodyPtr& body : state.bodies)
        body->attached = false;
    state.bodies.clear();
    state.leaksAtTerminate.clear();
    state.initialized = false;
}

}  // namespace

void Reset()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.downloadsHeld = false;          // a held download must finish for the event thread to end
    state.downloadLatch.notify_all();
    StopEverything(state, lock);
    state.log.Clear();
    state.faults.Clear();
    state.clock.UseReal();
    state.pictureMaker = nullptr;
    state.frameMaker = nullptr;
    state.shotDelayMs = 250;
    // The lock was free while the event thread ended, so a hold may have been set again since the
    // first release.
    state.downloadsHeld = false;
    state.downloadLatch.notify_all();
    state.transferBeforeShotReturns = false;
    // Counts as set up with no bodies, so that a later EnsureSetup has nothing to do.
    state.setupDone = true;
}

void UseCameraSetup(const char* value)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Bodies replaced this way go without a shutdown event, unlike in DetachCamera.
    for (const BodyPtr& body : state.bodies)
        body->attached = false;
    state.bodies.clear();
    // A null value gives the default body, and so does a malformed one.
    CameraSetup setup = ParseCameraSetup(value);
    for (const std::string& name : setup.productNames)
        AttachBody(state, name);
    state.setupDone = true;
}

void UseEnvironmentSetup()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    for (const BodyPtr& body : state.bodies)
        body->attached = false;
    state.bodies.clear();
    // Must be cleared before EnsureSetup, or the earlier set-up would still count as done.
    state.setupDone = false;
    EnsureSetup(state);
}

bool AttachCamera(const std::string& productName)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Set even if the name turns out to be unknown and nothing is attached.
    state.setupDone = true;
    return AttachBody(state, productName) != nullptr;
}

bool DetachCamera(const std::string& productName)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, productName);
    if (!body)
        return false;
    // The local BodyPtr keeps the body usable after it leaves the list, for the event queued
    // below.
    body->attached = false;
    for (auto it = state.bodies.begin(); it != state.bodies.end(); ++it) {
        if (*it == body) {
            state.bodies.erase(it);
            break;
        }
    }
    // Without a camera object the dispatcher would call no handler for this body, so no event is
    // queued.
    if (body->cameraObject)
        QueueStateEvent(state, body, kEdsStateEvent_Shutdown, 0);
    return true;
}

std::vector<std::string> AttachedCameras()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Asking for the list may itself be what attaches the first bodies.
    EnsureSetup(state);
    std::vector<std::string> names;
    for (const BodyPtr& body : state.bodies)
        names.push_back(body->ProductName());
    return names;
}

std::vector<std::string> KnownCameras()
{
    return KnownProductNames();
}

}  // namespace sdksim
