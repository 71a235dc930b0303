// Commands, status commands and the host capacity.
#include "sdk/BodyBehaviour.h"
#include "sdk/CallScope.h"
#include "sdk/Script.h"

using namespace sdksim;

EdsError EdsSendCommand(EdsCameraRef camera, EdsCameraCommand command, EdsInt32 parameter)
{
    return RunCameraCall("EdsSendCommand", camera, {command, parameter}, Session::Needed,
                         [&](CallScope& call, const BodyPtr& body) -> EdsError {
        EdsError result = RunCommand(call.state, body, command, parameter);
        // A refused command leaves any pending shot to its normal timing, and so does a command
        // after which no shot is pending.
        if (result == kEdsErr_OK && call.state.transferBeforeShotReturns && ShotPending(*body)) {
            // The body's transfer request overtakes the command's return.
            DeliverShotNow(call.state, body);
            // This wait ends before RunCall logs the command, so calls logged in the meantime
            // stand ahead of EdsSendCommand in the log although they began later.
            call.state.events.WaitUntilDelivered(call.state, call.lock);
        }
        return result;
    });
}

EdsError EdsSendStatusCommand(EdsCameraRef camera, EdsCameraStatusCommand command, EdsInt32 parameter)
{
    return RunCameraCall("EdsSendStatusCommand", camera, {command, parameter}, Session::Needed,
                         [&](CallScope&, const BodyPtr& body) -> EdsError {
        switch (command) {
        case kEdsCameraStatusCommand_UILock:
            ++body->uiLockDepth;
            return kEdsErr_OK;
        case kEdsCameraStatusCommand_UIUnLock:
            // Locks count up but one unlock clears them all: after three locks the depth goes from
            // 3 to 0. An unlock without a lock also succeeds.
            body->uiLockDepth = 0;
            return kEdsErr_OK;
        default:
            return kEdsErr_CommandUnavailable;
        }
    });
}

EdsError EdsSetCapacity(EdsCameraRef camera, EdsCapacity capacity)
{
    return RunCameraCall("EdsSetCapacity", camera,
                         {capacity.numberOfFreeClusters, capacity.bytesPerSector, capacity.reset}, Session::Needed,
                         [&](CallScope& call, const BodyPtr& body) -> EdsError {
        // Zero free clusters is a valid answer, a full disk. A refused capacity returns before
        // anything is stored, so capacitySet stays as it was and the script is not started.
        if (capacity.bytesPerSector <= 0 || capacity.numberOfFreeClusters < 0)
            return kEdsErr_ParameterInvalid;
        body->capacity = capacity;
        body->capacitySet = true;
        // The program tells the room on the computer as the last step of
        // connecting: from here the photographer's script runs.
        StartCameraScript(call.state, body);
        return kEdsErr_OK;
    });
}
