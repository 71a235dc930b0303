// How a body's live view behaves between frames: output to the computer,
// the live-view autofocus in quick or live mode, and when it is too busy
// to make a frame.
#ifndef VARLEN_SDK_LIVEVIEWBODY_H
#define VARLEN_SDK_LIVEVIEWBODY_H

#include "sdk/SdkState.h"

namespace sdksim {

// The computer bit of the output device is set.
bool LiveViewToComputer(const Body& body);
// The live-view autofocus command: 1 starts it in the body's AF mode, 0 stops it.
EdsError RunEvfAutofocus(SdkState& state, Body& body, EdsInt32 parameter);
// Moves the lens as a running live-mode autofocus has moved it by now.
void UpdateLiveViewFocus(const SdkState& state, Body& body);
// No frame now: a shot, a file download or a quick-mode autofocus is under way.
bool LiveViewBusy(const SdkState& state, const Body& body);
// The frame the body would serve next.
EvfFrameInfo NextFrameInfo(const Body& body);

}  // namespace sdksim

#endif
