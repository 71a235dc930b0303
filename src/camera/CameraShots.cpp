// Shots: the release and preview commands start a thread of their own that
// sends the body's shot commands; a bulb exposure stays open until ended.
#include "camera/Camera.h"

#include "camera/CameraEvents.h"
#include "camera/ReleaseThread.h"
#include "sdk/CameraSdk.h"

#include <memory>

namespace {

// Reported when no shot thread could be started.
constexpr int kThreadNotStarted = 1;

enum class ShotStart
{
    Started,
    Closing,  // the camera is being destroyed
    Failed
};

ShotStart StartShotThread(CCamera& camera, bool preview)
{
    auto activity = std::make_unique<CCamera::Activity>(camera);
    if (!activity->Admitted())
        return ShotStart::Closing;
    auto* thread = new ReleaseThread(&camera, preview, std::move(activity));
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
    {
        delete thread;
        return ShotStart::Failed;
    }
    return ShotStart::Started;
}

}  // namespace

void CCamera::Release()
{
    if (!m_camera)
        return;
    // The main window waits for the shot's end: it must hear of a failure.
    if (StartShotThread(*this, false) == ShotStart::Failed)
        PostCommand(WM_HW_ERROR, kThreadNotStarted);
}

void CCamera::Preview()
{
    if (!m_camera)
        return;
    if (StartShotThread(*this, true) == ShotStart::Failed)
        PostCommand(WM_HW_ERROR, kThreadNotStarted);
}

void CCamera::TriggerReleaseThread(bool preview)
{
    if (!m_camera)
        return;
    // Set before the command: the body's transfer request may arrive before
    // the command returns, and the download must know what the picture is for.
    m_previewRelease = preview;

    // A preview goes to the computer only.
    EdsError result = EdsError(SetSaveTo(preview ? 2 : m_saveTo.load()));
    if (result == kEdsErr_OK)
    {
        if (m_bulbMode && LiveViewModels())
        {
            bool started;
            if (NewerLiveViewModels())
            {
                result = EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely);
                started = result == kEdsErr_OK;
            }
            else
            {
                result = EdsSendCommand(m_camera, kEdsCameraCommand_BulbStart, 0);
                // These bodies answer "busy" to a bulb start they carry out.
                started = result == kEdsErr_OK || result == kEdsErr_DeviceBusy;
            }
            if (started)
            {
                m_bulbRunning = true;
                return;
            }
        }
        else
        {
            if (NewerLiveViewModels())
            {
                result = EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely);
                EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off);
            }
            else
            {
                result = EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0);
            }
            if (result == kEdsErr_OK)
                return;
        }
    }

    if (preview)
        SetSaveTo(m_saveTo);
    m_previewRelease = false;
    // No picture will come to end the shot: the main window ends it on this.
    PostCommand(WM_HW_ERROR, int(result));
}

void CCamera::EndBulbExposure()
{
    if (!m_camera || !LiveViewModels() || !m_bulbRunning)
        return;
    EdsSendCommand(m_camera, kEdsCameraCommand_BulbEnd, 0);
    EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off);
    m_bulbRunning = false;
}
