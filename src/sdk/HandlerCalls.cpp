// Installing and removing the event handlers of a camera.
#include "sdk/CallScope.h"

using namespace sdksim;

namespace {

// The two member pointers pick the handler and context fields, so one body serves property, object
// and state handlers. A null handler means removal.
template <class Handler>
EdsError SetHandler(const char* name, EdsCameraRef camera, uint32_t mask, uint32_t expectedMask, EventKind kind,
                    Handler handler, void* context, Handler EventHandlers::*slot, void* EventHandlers::*contextSlot)
{
    return RunObjectCall(name, camera, ObjectKind::Camera, {mask, handler ? 1 : 0},
                         [&](CallScope& call, __EdsObject& object) -> EdsError {
        // Just the one mask passed as expectedMask is accepted; a narrower mask is refused before
        // the body is looked at.
        if (mask != expectedMask)
            return kEdsErr_ParameterInvalid;
        BodyPtr body = object.body;
        if (!body)
            return kEdsErr_DeviceNotFound;
        // A handler of this kind under way finishes before it is replaced, so its
        // context may be destroyed once this returns; done even for a body that is gone.
        call.state.events.WaitWhileRunning(call.lock, body.get(), kind);
        // Checked after the wait, since the body may have been detached or shut down while the
        // lock was let go. Installing needs an attached, running body whose current camera object
        // is this reference. Removal skips the check, so a program can still clear its handler
        // after the camera has gone.
        if (handler && (!body->attached || body->shutDown || body->cameraObject != camera))
            return kEdsErr_DeviceNotFound;
        // Handler and context change together under the lock, so a handler is not paired with
        // another one's context.
        body->handlers.*slot = handler;
        // Removal clears the context too, whatever the caller passed, leaving no pointer to data
        // the caller may now free.
        body->handlers.*contextSlot = handler ? context : nullptr;
        return kEdsErr_OK;
    });
}

}  // namespace

EdsError EdsSetPropertyEventHandler(EdsCameraRef camera, EdsPropertyEvent mask, EdsPropertyEventHandler handler,
                                    void* context)
{
    return SetHandler("EdsSetPropertyEventHandler", camera, mask, kEdsPropertyEvent_All, EventKind::Property,
                      handler, context, &EventHandlers::property, &EventHandlers::propertyContext);
}

EdsError EdsSetObjectEventHandler(EdsCameraRef camera, EdsObjectEvent mask, EdsObjectEventHandler handler,
                                  void* context)
{
    return SetHandler("EdsSetObjectEventHandler", camera, mask, kEdsObjectEvent_All, EventKind::Object, handler,
                      context, &EventHandlers::object, &EventHandlers::objectContext);
}

EdsError EdsSetCameraStateEventHandler(EdsCameraRef camera, EdsStateEvent mask, EdsStateEventHandler handler,
                                       void* context)
{
    return SetHandler("EdsSetCameraStateEventHandler", camera, mask, kEdsStateEvent_All, EventKind::State, handler,
                      context, &EventHandlers::state, &EventHandlers::stateContext);
}
