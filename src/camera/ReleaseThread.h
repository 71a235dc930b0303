#pragma once
// The detached worker thread of one shot: it sends the shot commands while
// the GUI thread goes on. The picture comes back later through the camera's
// object event.

#include "camera/Camera.h"

#include <wx/thread.h>

#include <memory>

class ReleaseThread : public wxThread
{
public:
    // activity: the camera's guard, already entered on the starting thread,
    // so the camera cannot go away before the thread has finished with it.
    ReleaseThread(CCamera* camera, bool preview, std::unique_ptr<CCamera::Activity> activity);
    ~ReleaseThread() override;

    CCamera* m_cameraObject;  // not owned
    bool m_preview;

protected:
    ExitCode Entry() override;

private:
    std::unique_ptr<CCamera::Activity> m_activity;
};
