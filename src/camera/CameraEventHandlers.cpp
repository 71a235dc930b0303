// The SDK's callbacks turned into the program's events. They run on the
// SDK's thread and touch no window: everything goes through the queue of
// the camera's event target.
#include "camera/Camera.h"
#include "camera/CameraCallbacks.h"
#include "camera/CameraEvents.h"

EdsError handlePropertyEvent(EdsPropertyEvent event, EdsPropertyID property, EdsUInt32 parameter,
                             void* context)
{
    if (CCamera* camera = static_cast<CCamera*>(context))
    {
        // The guard lives to the end of this block, so it spans the whole member call. When it
        // does not admit the call the event is dropped, and the SDK is still told OK.
        CCamera::Activity activity(*camera);
        if (activity.Admitted())
            camera->handlePropertyEvent(event, property, parameter);
    }
    return kEdsErr_OK;
}

EdsError handleObjectEvent(EdsObjectEvent event, EdsBaseRef item, void* context)
{
    if (CCamera* camera = static_cast<CCamera*>(context))
    {
        CCamera::Activity activity(*camera);
        if (activity.Admitted())
        {
            // The member releases the item itself whatever the event, so the early return keeps
            // the release below from running a second time on it.
            camera->handleObjectEvent(event, item);
            return kEdsErr_OK;
        }
    }
    // The receiver owns the item.
    if (item)
        EdsRelease(item);
    return kEdsErr_OK;
}

EdsError handleStateEvent(EdsStateEvent event, EdsUInt32 parameter, void* context)
{
    if (CCamera* camera = static_cast<CCamera*>(context))
    {
        CCamera::Activity activity(*camera);
        if (activity.Admitted())
            camera->handleStateEvent(event, parameter);
    }
    return kEdsErr_OK;
}

// DownloadImage registers this on its memory stream with the camera as context.
EdsError ProgressFunc(EdsUInt32 percent, void* context, EdsBool* /*cancel: never set*/)
{
    if (CCamera* camera = static_cast<CCamera*>(context))
    {
        CCamera::Activity activity(*camera);
        if (activity.Admitted())
            camera->ReleaseProgressCB(percent);
    }
    return kEdsErr_OK;
}

void CCamera::handlePropertyEvent(uint32_t event, uint32_t property, uint32_t /*parameter*/)
{
    // A single changed property is passed on by its own id; a change of allowed values is passed
    // on only when it covers all properties.
    if (event == kEdsPropertyEvent_PropertyChanged)
    {
        PostCommand(WM_UPDATE_SETTINGS, int(property));
    }
    else if (event == kEdsPropertyEvent_PropertyDescChanged && property == kEdsPropID_All)
    {
        // These bodies report new allowed values all the time.
        if (!(m_is1DMkII || m_is1DMkIIN || m_is1DsMkII))
            PostCommand(WM_UPDATE_SETTINGS, kEdsPropID_All);
    }
}

void CCamera::handleStateEvent(uint32_t event, uint32_t parameter)
{
    switch (event)
    {
    case kEdsStateEvent_Shutdown:
        PostCommand(WM_CAMERA_SHUTDOWN, int(parameter));
        break;
    case kEdsStateEvent_JobStatusChanged:
        PostCommand(WM_JOB_STATUS, int(parameter));
        break;
    // Answered here at once instead of being posted: the command restarts the camera's shutdown
    // timer.
    case kEdsStateEvent_WillSoonShutDown:
        if (m_camera)
            EdsSendCommand(m_camera, kEdsCameraCommand_ExtendShutDownTimer, 0);
        break;
    // A busy device is not reported as a capture error; every other code is posted.
    case kEdsStateEvent_CaptureError:
        if (parameter != kEdsErr_DeviceBusy)
            PostCommand(WM_HW_ERROR, int(parameter));
        break;
    case kEdsStateEvent_BulbExposureTime:
        PostCommand(WM_BULB_TIME, int(parameter));
        break;
    default:
        break;
    }
}

// The object events and the download are in CameraDownload.cpp.

void CCamera::ReleaseProgressCB(uint32_t percent)
{
    // Without an event target the progress stays as it was, since the return comes before
    // m_progress is written.
    if (!m_eventTarget)
        return;
    // GetProgress reads m_progress under this same lock, and DownloadImage takes it to set the
    // value back to 0 for a paired JPEG.
    wxCriticalSectionLocker lock(m_critSect);
    m_progress = int(percent);
    PostCommand(WM_RELEASE_PROGRESS, int(percent));
}
