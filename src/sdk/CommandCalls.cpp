// Commands, status commands and the host capacity.
#include "sdk/BodyBehaviour.h"
#include "sdk/CallScope.h"
#include "sdk/Script.h"

using namespace sdksim;

EdsError EdsSendCommand(EdsCameraRef camera, EdsCameraCommand command, EdsInt32 parameter)
{
    CallScope call("EdsSendCommand", camera, {command, parameter});
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    BodyPtr body = call.Camera(camera, error, true);
    if (!body)
        return call.Done(error);
    EdsError result = RunCommand(call.state, body, command, parameter);
    if (result == kEdsErr_OK && call.state.transferBeforeShotReturns && ShotPending(*body)) {
        // The body's transfer request overtakes the command's return.
        DeliverShotNow(call.state, body);
        call.state.events.WaitUntilDelivered(call.state, call.lock);
    }
    return call.Done(result);
}

EdsError EdsSendStatusCommand(EdsCameraRef camera, EdsCameraStatusCommand command, EdsInt32 parameter)
{
    CallScope call("EdsSendStatusCommand", camera, {command, parameter});
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    BodyPtr body = call.Camera(camera, error, true);
    if (!body)
        return call.Done(error);
    switch (command) {
    case kEdsCameraStatusCommand_UILock:
        ++body->uiLockDepth;
        return call.Done(kEdsErr_OK);
    case kEdsCameraStatusCommand_UIUnLock:
        body->uiLockDepth = 0;
        return call.Done(kEdsErr_OK);
    default:
        return call.Done(kEdsErr_CommandUnavailable);
    }
}

EdsError EdsSetCapacity(EdsCameraRef camera, EdsCapacity capacity)
{
    CallScope call("EdsSetCapacity", camera,
                   {capacity.numberOfFreeClusters, capacity.bytesPerSector, capacity.reset});
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    BodyPtr body = call.Camera(camera, error, true);
    if (!body)
        return call.Done(error);
    if (capacity.bytesPerSector <= 0 || capacity.numberOfFreeClusters < 0)
        return call.Done(kEdsErr_ParameterInvalid);
    body->capacity = capacity;
    body->capacitySet = true;
    // The program tells the room on the computer as the last step of
    // connecting: from here the photographer's script runs.
    StartCameraScript(call.state, body);
    return call.Done(kEdsErr_OK);
}
