// The SDK's life, the camera list, device information and sessions.
#include "sdk/CallScope.h"

#include <cstdio>
#include <cstring>

using namespace sdksim;

namespace {

// Cuts text that is too long and always leaves a closing zero: "abcdef" in a four-byte field
// becomes "abc". The field must have at least one byte, since a size of 0 would wrap round in the
// subtraction.
void CopyText(char* field, size_t fieldSize, const std::string& text)
{
    std::memset(field, 0, fieldSize);
    std::strncpy(field, text.c_str(), fieldSize - 1);
}

}  // namespace

EdsError EdsInitializeSDK(void)
{
    return RunCall("EdsInitializeSDK", nullptr, {}, [](CallScope& call) -> EdsError {
        call.state.initialized = true;
        EnsureSetup(call.state);
        return kEdsErr_OK;
    });
}

// Bodies stay attached and keep their property values, and setupDone stays set, so a later
// EdsInitializeSDK finds the same bodies. Sessions have to be opened and handlers registered
// again.
EdsError EdsTerminateSDK(void)
{
    return RunCall("EdsTerminateSDK", nullptr, {}, [](CallScope& call) -> EdsError {
        SdkState& state = call.state;
        state.downloadsHeld = false;          // a held download must finish for the event thread to end
        state.downloadLatch.notify_all();
        // The event thread is stopped before handlers are cleared and objects released, so it does
        // not work with either while they go away.
        state.events.Stop(state, call.lock);
        for (const BodyPtr& body : state.bodies) {
            body->sessionOpen = false;
            body->handlers = EventHandlers();
        }
        state.leaksAtTerminate = state.objects.ReleaseEverything();
        state.initialized = false;
        return kEdsErr_OK;
    });
}

EdsError EdsRetain(EdsBaseRef ref)
{
    return RunCall("EdsRetain", ref, {}, [&](CallScope& call) { return call.state.objects.Retain(ref); });
}

EdsError EdsRelease(EdsBaseRef ref)
{
    return RunCall("EdsRelease", ref, {}, [&](CallScope& call) { return call.state.objects.Release(ref); });
}

EdsError EdsGetCameraList(EdsCameraListRef* list)
{
    return RunCall("EdsGetCameraList", nullptr, {}, [&](CallScope& call) -> EdsError {
        // The pointer is checked before the initialised flag, so a null `list` gives
        // kEdsErr_PointerInvalid even before EdsInitializeSDK. On either error nothing has been
        // created.
        if (!list)
            return kEdsErr_PointerInvalid;
        SdkState& state = call.state;
        if (!state.initialized)
            return kEdsErr_NotInitialized;
        EnsureSetup(state);
        EdsBaseRef listRef = state.objects.Create(ObjectKind::CameraList);
        for (const BodyPtr& body : state.bodies) {
            if (!body->attached || body->shutDown)
                continue;
            // A body has one camera object at a time, shared by the lists that contain it. An
            // existing object gets one more reference for this list; for a new one, the reference
            // from its creation serves the list.
            if (body->cameraObject) {
                state.objects.Retain(body->cameraObject);
            } else {
                body->cameraObject = state.objects.Create(ObjectKind::Camera);
                body->cameraObject->body = body;
            }
            listRef->children.push_back(body->cameraObject);
        }
        *list = listRef;
        call.SetDetail(std::to_string(listRef->children.size()) + " camera(s)");
        return kEdsErr_OK;
    });
}

EdsError EdsGetChildCount(EdsBaseRef ref, EdsUInt32* count)
{
    return RunObjectCall("EdsGetChildCount", ref, {}, [&](CallScope& call, __EdsObject& object) -> EdsError {
        if (!count)
            return kEdsErr_PointerInvalid;
        *count = EdsUInt32(object.children.size());
        call.AddArg(*count);
        return kEdsErr_OK;
    });
}

EdsError EdsGetChildAtIndex(EdsBaseRef ref, EdsInt32 index, EdsBaseRef* child)
{
    return RunObjectCall("EdsGetChildAtIndex", ref, {index}, [&](CallScope& call, __EdsObject& object) -> EdsError {
        if (!child)
            return kEdsErr_PointerInvalid;
        // With two children, 0 and 1 are valid, while 2 and -1 give kEdsErr_IndexOutOfRange.
        if (index < 0 || size_t(index) >= object.children.size())
            return kEdsErr_IndexOutOfRange;
        EdsBaseRef found = object.children[size_t(index)];
        // This reference belongs to the caller, who gives it back with EdsRelease; the list keeps
        // its own.
        call.state.objects.Retain(found);
        *child = found;
        return kEdsErr_OK;
    });
}

EdsError EdsGetDeviceInfo(EdsCameraRef camera, EdsDeviceInfo* info)
{
    return RunCameraCall("EdsGetDeviceInfo", camera, {}, Session::NotNeeded,
                         [&](CallScope&, const BodyPtr& body) -> EdsError {
        if (!info)
            return kEdsErr_PointerInvalid;
        char port[64];
        // The remainder keeps the number to three digits: body 7 becomes "usb:001,007", and body
        // 1007 would get the same name.
        std::snprintf(port, sizeof port, "usb:001,%03u", unsigned(body->Number() % 1000));
        CopyText(info->szPortName, sizeof info->szPortName, port);
        CopyText(info->szDeviceDescription, sizeof info->szDeviceDescription, body->ProductName());
        info->deviceSubType = 1;
        info->reserved = 0;
        return kEdsErr_OK;
    });
}

EdsError EdsOpenSession(EdsCameraRef camera)
{
    return RunCameraCall("EdsOpenSession", camera, {}, Session::NotNeeded,
                         [](CallScope&, const BodyPtr& body) -> EdsError {
        // A flag, not a count: opening twice is accepted, and a single EdsCloseSession ends the
        // session.
        body->sessionOpen = true;
        return kEdsErr_OK;
    });
}

EdsError EdsCloseSession(EdsCameraRef camera)
{
    return RunCameraCall("EdsCloseSession", camera, {}, Session::Needed,
                         [](CallScope&, const BodyPtr& body) -> EdsError {
        body->sessionOpen = false;
        // Locks still held end with the session, so the next one starts with the depth at zero.
        body->uiLockDepth = 0;
        return kEdsErr_OK;
    });
}
