// Test control: shots on the body, the card, the files and downloads.
#include "sdk/SimulatedCamera.h"

#include "sdk/ControlHelpers.h"
#include "sdk/BodyBehaviour.h"

#include <algorithm>

namespace sdksim {

bool ShootOnBody(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // Calls the overload that takes the state and the body, which works under the lock held here.
    // An unknown camera gives false before it is reached.
    return body && ShootOnBody(state, body);
}

bool SetCard(const std::string& camera, bool present, bool full)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // Both flags change under one lock, so no call sees the new presence with the old fullness. No
    // event is queued here.
    body->cardPresent = present;
    body->cardFull = full;
    return true;
}

bool SetJpegBeforeRaw(const std::string& camera, bool jpegFirst)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    body->jpegBeforeRaw = jpegFirst;
    return true;
}

void SetPictureMaker(PictureMaker maker)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.pictureMaker = std::move(maker);
}

void SetFrameMaker(FrameMaker maker)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.frameMaker = std::move(maker);
}

void SetShotDelay(int64_t milliseconds)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // A negative delay counts as 0.
    state.shotDelayMs = std::max<int64_t>(0, milliseconds);
}

void HoldDownloadsHalfway(bool hold)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.downloadsHeld = hold;
    // Waiting downloads test the flag again when woken: clearing it lets them go on, setting it
    // leaves them waiting.
    state.downloadLatch.notify_all();
}

int DownloadsWaiting()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Counts the downloads stopped at their halfway step. After a release the number falls only as
    // each one gets the lock back.
    return state.downloadsWaiting;
}

void SetTransferBeforeShotReturns(bool on)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.transferBeforeShotReturns = on;
}

bool SwitchOn(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // The session is not opened again: after ShutDown the program has to open a new one. A
    // detached body is not found and gives false.
    body->shutDown = false;
    return true;
}

}  // namespace sdksim
