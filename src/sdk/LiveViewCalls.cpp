// Live-view image references. Frames themselves are not simulated yet: a
// frame download answers kEdsErr_Unimplemented.
#include "sdk/CallScope.h"

using namespace sdksim;

EdsError EdsCreateEvfImageRef(EdsStreamRef stream, EdsEvfImageRef* image)
{
    CallScope call("EdsCreateEvfImageRef", stream);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    if (!call.state.objects.Find(stream, ObjectKind::Stream, error))
        return call.Done(error);
    if (!image)
        return call.Done(kEdsErr_PointerInvalid);
    EdsBaseRef ref = call.state.objects.Create(ObjectKind::EvfImage);
    call.state.objects.Retain(stream);
    ref->stream = stream;
    *image = ref;
    return call.Done(kEdsErr_OK);
}

EdsError EdsDownloadEvfImage(EdsCameraRef camera, EdsEvfImageRef image)
{
    CallScope call("EdsDownloadEvfImage", camera);
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    EdsError error;
    BodyPtr body = call.Camera(camera, error, true);
    if (!body)
        return call.Done(error);
    if (!call.state.objects.Find(image, ObjectKind::EvfImage, error))
        return call.Done(error);
    return call.Done(kEdsErr_Unimplemented);
}
