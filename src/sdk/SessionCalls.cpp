// The SDK's life, the camera list, device information and sessions.
#include "sdk/CallScope.h"

#include <cstdio>
#include <cstring>

using namespace sdksim;

namespace {

void CopyText(char* field, size_t fieldSize, const std::string& text)
{
    std::memset(field, 0, fieldSize);
    std::strncpy(field, text.c_str(), fieldSize - 1);
}

}  // namespace

EdsError EdsInitializeSDK(void)
{
    CallScope call("EdsInitializeSDK", nullptr);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    call.state.initialized = true;
    EnsureSetup(call.state);
    return call.Done(kEdsErr_OK);
}

EdsError EdsTerminateSDK(void)
{
    CallScope call("EdsTerminateSDK", nullptr);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    SdkState& state = call.state;
    state.downloadsHeld = false;          // a held download must finish for the event thread to end
    state.downloadLatch.notify_all();
    state.events.Stop(state, call.lock);
    for (const BodyPtr& body : state.bodies) {
        body->sessionOpen = false;
        body->handlers = EventHandlers();
    }
    state.leaksAtTerminate = state.objects.ReleaseEverything();
    state.initialized = false;
    return call.Done(kEdsErr_OK);
}

EdsError EdsRetain(EdsBaseRef ref)
{
    CallScope call("EdsRetain", ref);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    return call.Done(call.state.objects.Retain(ref));
}

EdsError EdsRelease(EdsBaseRef ref)
{
    CallScope call("EdsRelease", ref);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    return call.Done(call.state.objects.Release(ref));
}

EdsError EdsGetCameraList(EdsCameraListRef* list)
{
    CallScope call("EdsGetCameraList", nullptr);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    if (!list)
        return call.Done(kEdsErr_PointerInvalid);
    SdkState& state = call.state;
    if (!state.initialized)
        return call.Done(kEdsErr_NotInitialized);
    EnsureSetup(state);
    EdsBaseRef listRef = state.objects.Create(ObjectKind::CameraList);
    for (const BodyPtr& body : state.bodies) {
        if (!body->attached || body->shutDown)
            continue;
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
    return call.Done(kEdsErr_OK);
}

EdsError EdsGetChildCount(EdsBaseRef ref, EdsUInt32* count)
{
    CallScope call("EdsGetChildCount", ref);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    __EdsObject* object = call.state.objects.Find(ref, error);
    if (!object)
        return call.Done(error);
    if (!count)
        return call.Done(kEdsErr_PointerInvalid);
    *count = EdsUInt32(object->children.size());
    call.AddArg(*count);
    return call.Done(kEdsErr_OK);
}

EdsError EdsGetChildAtIndex(EdsBaseRef ref, EdsInt32 index, EdsBaseRef* child)
{
    CallScope call("EdsGetChildAtIndex", ref, {index});
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    __EdsObject* object = call.state.objects.Find(ref, error);
    if (!object)
        return call.Done(error);
    if (!child)
        return call.Done(kEdsErr_PointerInvalid);
    if (index < 0 || size_t(index) >= object->children.size())
        return call.Done(kEdsErr_IndexOutOfRange);
    EdsBaseRef found = object->children[size_t(index)];
    call.state.objects.Retain(found);
    *child = found;
    return call.Done(kEdsErr_OK);
}

EdsError EdsGetDeviceInfo(EdsCameraRef camera, EdsDeviceInfo* info)
{
    CallScope call("EdsGetDeviceInfo", camera);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    BodyPtr body = call.Camera(camera, error, false);
    if (!body)
        return call.Done(error);
    if (!info)
        return call.Done(kEdsErr_PointerInvalid);
    char port[64];
    std::snprintf(port, sizeof port, "usb:001,%03u", unsigned(body->Number() % 1000));
    CopyText(info->szPortName, sizeof info->szPortName, port);
    CopyText(info->szDeviceDescription, sizeof info->szDeviceDescription, body->ProductName());
    info->deviceSubType = 1;
    info->reserved = 0;
    return call.Done(kEdsErr_OK);
}

EdsError EdsOpenSession(EdsCameraRef camera)
{
    CallScope call("EdsOpenSession", camera);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    BodyPtr body = call.Camera(camera, error, false);
    if (!body)
        return call.Done(error);
    body->sessionOpen = true;
    return call.Done(kEdsErr_OK);
}

EdsError EdsCloseSession(EdsCameraRef camera)
{
    CallScope call("EdsCloseSession", camera);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    BodyPtr body = call.Camera(camera, error, true);
    if (!body)
        return call.Done(error);
    body->sessionOpen = false;
    body->uiLockDepth = 0;
    return call.Done(kEdsErr_OK);
}
