#include "camera/ReleaseThread.h"

ReleaseThread::ReleaseThread(CCamera* camera, bool preview, std::unique_ptr<CCamera::Activity> activity)
    : wxThread(wxTHREAD_DETACHED), m_cameraObject(camera), m_preview(preview), m_activity(std::move(activity))
{
}

ReleaseThread::~ReleaseThread()
{
    // A thread that never ran still gives its guard back here.
    m_activity.reset();
}

wxThread::ExitCode ReleaseThread::Entry()
{
    if (m_cameraObject)
        m_cameraObject->TriggerReleaseThread(m_preview);
    // From here on the camera may be destroyed: touch it no more.
    m_activity.reset();
    return nullptr;
}
