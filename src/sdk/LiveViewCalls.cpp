// Live-view image references and frames: each download makes a frame of the
// body's scene as its zoom, zoom position, depth-of-field preview and lens
// stand now, and the reference carries those values with the frame.
#include "sdk/CallScope.h"
#include "sdk/LiveViewBody.h"
#include "sdk/Streams.h"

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
                         [&](CallScope& call, const BodyPtr& body) -> EdsError {
        EdsError error;
        if (!call.state.objects.Find(image, ObjectKind::EvfImage, error))
            return error;
        if (!body->Profile().liveView || !LiveViewToComputer(*body))
            return kEdsErr_ObjectNotReady;
        UpdateLiveViewFocus(call.state, *body);
        if (LiveViewBusy(call.state, *body))
            return kEdsErr_DeviceBusy;
        const EvfFrameInfo info = NextFrameInfo(*body);
        const FrameMaker maker = call.state.frameMaker;

        // The frame is made with the lock let go: other threads keep talking
        // to the stand-in meanwhile.
        call.lock.unlock();
        EvfFrame frame = MakeEvfFrame(info);
        if (maker)
            frame.jpeg = maker(info, frame.jpeg);
        call.lock.lock();

        __EdsObject* target = call.state.objects.Find(image, ObjectKind::EvfImage, error);
        if (!target)
            return error;
        __EdsObject* stream = call.state.objects.Find(target->stream, ObjectKind::Stream, error);
        if (!stream)
            return error;
        if (stream->outsideBytes && frame.jpeg.size() > stream->outsideCapacity)
            return kEdsErr_BufferSizeInvalid;
        ReplaceStreamContent(*stream, frame.jpeg);
        target->evfZoom = info.zoom;
        target->evfZoomPosition = info.zoomPosition;
        target->evfHistogram = std::move(frame.histogram);
        body->framesServed = std::max(body->framesServed, info.frameNumber);
        call.AddArg(int64_t(info.frameNumber));
        call.AddArg(int64_t(frame.jpeg.size()));
        return kEdsErr_OK;
    });
}
