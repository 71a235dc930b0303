// The Camera menu's Live View command.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "liveview/EvfDialog.h"

namespace {

bool LiveViewCamera(const CCamera* camera)
{
    return camera && camera->LiveViewModels();
}

}  // namespace

void VarlenWin::OnMenuLiveViewClick(wxCommandEvent&)
{
    if (LiveViewCamera(m_cameraObject) && m_evfDlg)
        m_evfDlg->ShowEvf();
}

void VarlenWin::OnMenuLiveViewUpdate(wxUpdateUIEvent& event)
{
    event.Enable(LiveViewCamera(m_cameraObject) && m_evfDlg);
    // The mark shows whether the window runs.
    event.Check(m_evfDlg && m_evfDlg->m_running);
}
