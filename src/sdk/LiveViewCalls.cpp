// Live-view image references. Frames themselves are not simulated yet: a
// frame download answers kEdsErr_Unimplemented.
#include "sdk/CallScope.h"

using namespace sdksim;

EdsError EdsCreateEvfImageRef(EdsStreamRef stream, EdsEvfImageRef* image)
{
    return RunObjectCall("EdsCreateEvfImageRef", stream, ObjectKind::Stream, {},
                         [&](CallScope& call, __EdsObject&) -> EdsError {
        if (!image)
            return kEdsErr_PointerInvalid;
        EdsBaseRef ref = call.state.objects.Create(ObjectKind::EvfImage);
        call.state.objects.Retain(stream);
        ref->stream = stream;
        *image = ref;
        return kEdsErr_OK;
    });
}

EdsError EdsDownloadEvfImage(EdsCameraRef camera, EdsEvfImageRef image)
{
    return RunCameraCall("EdsDownloadEvfImage", camera, {}, Session::Needed,
                         [&](CallScope& call, const BodyPtr&) -> EdsError {
        EdsError error;
        if (!call.state.objects.Find(image, ObjectKind::EvfImage, error))
            return error;
        return kEdsErr_Unimplemented;
    });
}
