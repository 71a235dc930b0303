/*
 * Works out live-view focus, busy times and frame settings from the body's properties and the
 * simulated clock. No timer moves the lens: starting autofocus records a time and a lens position,
 * and UpdateLiveViewFocus derives the present position from them. A caller therefore has to update
 * the focus before NextFrameInfo reads the lens.
 */
#include "sdk/LiveViewBody.h"

#include <algorithm>

namespace sdksim {

namespace {

// Quick mode drops the mirror to focus: no frames for this long. Live mode
// focuses on the sensor, moving the lens over about as long.
constexpr int64_t kQuickModeBlackoutMs = 1000;
constexpr int64_t kLiveModeFocusMs = 1000;
constexpr uint32_t kAfModeQuick = 0;

}  // namespace

bool LiveViewToComputer(const Body& body)
{
    uint32_t output = 0;
    return body.GetUInt32(kEdsPropID_Evf_OutputDevice, 0, output) && (output & kEdsEvfOutputDevice_PC);
}

EdsError RunEvfAutofocus(SdkState& state, Body& body, EdsInt32 parameter)
{
    if (parameter == 0) {
        // Brings the lens up to now before the run is marked as over, because the update does
        // nothing once evfAfRunning is false.
        UpdateLiveViewFocus(state, body);
        body.evfAfRunning = false;
        return kEdsErr_OK;
    }
    uint32_t mode = kAfModeQuick;
    body.GetUInt32(kEdsPropID_Evf_AFMode, 0, mode);
    body.evfAfRunning = true;
    body.evfAfQuick = mode == kAfModeQuick;
    body.evfAfStartMs = state.clock.NowMs();
    body.evfAfStartLens = body.lensFocusPosition;
    // Quick mode puts the lens in focus at once; the blackout in LiveViewBusy stands for the time
    // it takes.
    if (body.evfAfQuick)
        body.lensFocusPosition = kSceneFocusPosition;
    return kEdsErr_OK;
}

void UpdateLiveViewFocus(const SdkState& state, Body& body)
{
    if (!body.evfAfRunning || body.evfAfQuick)
        return;
    // The clamp holds the lens at the scene's focus once the time is up.
    const int64_t elapsed = std::clamp<int64_t>(state.clock.NowMs() - body.evfAfStartMs, 0, kLiveModeFocusMs);
    // Reckoned from the start position, so repeated calls do not add up: from 0 towards 12, 500 ms
    // gives 6.
    body.lensFocusPosition =
        body.evfAfStartLens + int((kSceneFocusPosition - body.evfAfStartLens) * elapsed / kLiveModeFocusMs);
}

bool LiveViewBusy(const SdkState& state, const Body& body)
{
    if (body.shotUnderWay || body.bulbExposing || body.downloadsRunning > 0)
        return true;
    return body.evfAfRunning && body.evfAfQuick && state.clock.NowMs() < body.evfAfStartMs + kQuickModeBlackoutMs;
}

EvfFrameInfo NextFrameInfo(const Body& body)
{
    EvfFrameInfo info;
    info.productName = body.ProductName();
    // The number is proposed here, not stored; a failed download leaves framesServed as it was.
    info.frameNumber = body.framesServed + 1;
    body.GetUInt32(kEdsPropID_Evf_Zoom, 0, info.zoom);
    if (const PropertyValue* position = body.Find(kEdsPropID_Evf_ZoomPosition, 0))
        if (position->bytes.size() == sizeof info.zoomPosition)
            std::copy(position->bytes.begin(), position->bytes.end(), reinterpret_cast<uint8_t*>(&info.zoomPosition));
    ZoomSpace(body, info.zoomSpaceWidth, info.zoomSpaceHeight);
    uint32_t dof = 0;
    body.GetUInt32(kEdsPropID_Evf_DepthOfFieldPreview, 0, dof);
    info.depthOfFieldPreview = dof != 0;
    info.focusDistance = body.lensFocusPosition - kSceneFocusPosition;
    return info;
}

}  // namespace sdksim
