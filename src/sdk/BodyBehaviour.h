// What a body does when told: shots, bulb exposures, the shutter button,
// live-view autofocus and lens drive, the shut-down timer.
#ifndef VARLEN_SDK_BODYBEHAVIOUR_H
#define VARLEN_SDK_BODYBEHAVIOUR_H

#include "sdk/SdkState.h"

namespace sdksim {

// Called with the lock held, for a body with an open session.
EdsError RunCommand(SdkState& state, const BodyPtr& body, EdsCameraCommand command, EdsInt32 parameter);

// Whether the command just run started a shot whose files are still to come.
bool ShotPending(const Body& body);
// Sends the pending shot's files now instead of after the delay.
void DeliverShotNow(SdkState& state, const BodyPtr& body);

// The photographer's own shutter press on the body: a shot like any other.
bool ShootOnBody(SdkState& state, const BodyPtr& body);

}  // namespace sdksim

#endif
