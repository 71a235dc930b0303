// The live-view window's buttons, check boxes, wheel, pop-up menu and
// autofocus: each acts on the camera at once; the next frame shows it.
#include "liveview/EvfDialog.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "image/MyBitmapStatic.h"
#include "liveview/FocusStackingDialog.h"
#include "liveview/LiveViewGeometry.h"
#include "mainwindow/VarlenWin.h"
#include "sdk/CameraSdk.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace {

// Values written to the camera's autofocus mode property by StartEvfAutofocus: OnCameraAF passes
// 0, OnLiveViewAF passes 1.
const uint32_t kAfModeQuick = 0;
const uint32_t kAfModeLive = 1;

}  // namespace

// Does nothing without a camera. The SDK's result is dropped, so callers cannot tell whether the
// lens moved.
void CEvfDialog::SendLensDrive(uint32_t command)
{
    if (CCamera* camera = Camera())
        EdsSendCommand(camera->m_camera, kEdsCameraCommand_DriveLensEvf, EdsInt32(command));
}

// This and the five handlers below ignore their event, which lets the focus-stacking table call
// them through member pointers with a blank one.
void CEvfDialog::OnEvfNear3ButtonClick(wxCommandEvent&)
{
    SendLensDrive(kEdsEvfDriveLens_Near3);
}

void CEvfDialog::OnEvfNear2ButtonClick(wxCommandEvent&)
{
    SendLensDrive(kEdsEvfDriveLens_Near2);
}

void CEvfDialog::OnEvfNear1ButtonClick(wxCommandEvent&)
{
    SendLensDrive(kEdsEvfDriveLens_Near1);
}

void CEvfDialog::OnEvfFar1ButtonClick(wxCommandEvent&)
{
    SendLensDrive(kEdsEvfDriveLens_Far1);
}

void CEvfDialog::OnEvfFar2ButtonClick(wxCommandEvent&)
{
    SendLensDrive(kEdsEvfDriveLens_Far2);
}

void CEvfDialog::OnEvfFar3ButtonClick(wxCommandEvent&)
{
    SendLensDrive(kEdsEvfDriveLens_Far3);
}

// Only records the choice. DrawEvf also wants the whole view, m_histogramAllowed and
// ms_showControls before the histogram appears.
void CEvfDialog::OnEvfHistogramCheckboxClick(wxCommandEvent&)
{
    m_showHistogram = m_histogramCheckBox->GetValue();
}

void CEvfDialog::OnEvfDofPreviewCheckboxClick(wxCommandEvent&)
{
    if (CCamera* camera = Camera())
        camera->SetProperty(kEdsPropID_Evf_DepthOfFieldPreview, uint32_t(m_dofCheckBox->GetValue() ? 1 : 0));
}

// Reads the check box rather than the event, so OnLeftDClick must flip the box before calling
// here. m_zoomed changes at once, but DrawEvf sets it again from the zoom each frame reports.
void CEvfDialog::OnEvfZoomCheckboxClick(wxCommandEvent&)
{
    m_zoomed = m_zoomCheckBox->GetValue();
    if (CCamera* camera = Camera())
        camera->SetProperty(kEdsPropID_Evf_Zoom, uint32_t(m_zoomed ? 5 : 1));
}

void CEvfDialog::OnMouseWheel(wxMouseEvent& event)
{
    // Not passed on: the window's own wheel entry would drive the lens again.
    const LensDrive drive = WheelLensDrive(WheelNotches(event.GetWheelRotation(), event.GetWheelDelta()));
    // A count of 3 sends the same lens command three times; a count of 0 sends nothing.
    for (int i = 0; i < drive.count; ++i)
        SendLensDrive(drive.command);
}

void CEvfDialog::BuildPopupMenu()
{
    // Rebuilt for every right click, because the check marks and the optional items depend on the
    // settings and the camera at that moment. Deleting the null pointer of a first use is
    // harmless.
    delete m_popupMenu;
    m_popupMenu = new wxMenu;
    m_popupMenu->AppendCheckItem(ID_EVF_MIRROR_MENU, "Mirror image");
    m_popupMenu->Check(ID_EVF_MIRROR_MENU, ms_evfMirror);
    m_popupMenu->AppendCheckItem(ID_EVF_FOCUS_STACKING_MENU, "Focus stacking...");
    m_popupMenu->AppendSeparator();
    m_popupMenu->AppendCheckItem(ID_EVF_CAMERA_AF_MENU, "Camera AF");
    CCamera* camera = Camera();
    // Live-view AF is offered only when the camera accepts the command now.
    if (camera && EdsSendCommand(camera->m_camera, kEdsCameraCommand_DoEvfAf, 0) == kEdsErr_OK)
        m_popupMenu->AppendCheckItem(ID_EVF_LIVE_VIEW_AF_MENU, "Live View AF");
    uint32_t output = 0;
    // The order matters: the camera pointer is tested before it is used. If the output device
    // cannot be read, the item is left out together with its separator, as its check mark would be
    // unknown.
    if (camera && camera->NewerLiveViewModels() && camera->GetProperty(kEdsPropID_Evf_OutputDevice, output))
    {
        m_popupMenu->AppendSeparator();
        m_popupMenu->AppendCheckItem(ID_EVF_LCD_MENU, "Display live view on camera LCD");
        m_popupMenu->Check(ID_EVF_LCD_MENU, (output & kEdsEvfOutputDevice_TFT) != 0);
    }
}

void CEvfDialog::OnRightDown(wxMouseEvent& event)
{
    if (event.GetEventObject() != static_cast<wxObject*>(m_picture))
        return;
    BuildPopupMenu();
    // The event position is relative to the picture, so the picture has to be the window that pops
    // the menu up. The chosen command then travels up from it to this dialog.
    m_picture->PopupMenu(m_popupMenu, event.GetPosition());
}

// The drawing and the mouse mapping both read this flag, so presses keep matching what is shown.
void CEvfDialog::OnMirror(wxCommandEvent&)
{
    ms_evfMirror = !ms_evfMirror;
}

bool CEvfDialog::StartEvfAutofocus(CCamera& camera, uint32_t afMode)
{
    // Any live-view autofocus still running is stopped first; the frame
    // timer stops this one a few seconds later.
    if (EdsSendCommand(camera.m_camera, kEdsCameraCommand_DoEvfAf, 0) != kEdsErr_OK)
        return false;
    // Set between the stop and the start, so that the new run begins in the requested mode.
    camera.SetProperty(kEdsPropID_Evf_AFMode, afMode);
    if (EdsSendCommand(camera.m_camera, kEdsCameraCommand_DoEvfAf, 1) != kEdsErr_OK)
        return false;
    // Recorded only once the camera has accepted the start; a refused attempt leaves the earlier
    // value.
    m_afStartTime = Clock::Now();
    return true;
}

void CEvfDialog::OnCameraAF(wxCommandEvent&)
{
    CCamera* camera = Camera();
    if (!camera)
        return;
    // A camera refusing live-view autofocus focuses the ordinary way.
    if (!StartEvfAutofocus(*camera, kAfModeQuick) && m_mainWindow)
        m_mainWindow->OnCameraAutofocus();
}

void CEvfDialog::OnLiveViewAF(wxCommandEvent&)
{
    if (CCamera* camera = Camera())
        StartEvfAutofocus(*camera, kAfModeLive);
}

void CEvfDialog::OnToggleLcdDisplay(wxCommandEvent&)
{
    CCamera* camera = Camera();
    if (!camera || !camera->NewerLiveViewModels())
        return;
    uint32_t output = 0;
    // The exclusive or flips the LCD bit alone, so other outputs in the mask stay as they were. A
    // failed read writes nothing.
    if (camera->GetProperty(kEdsPropID_Evf_OutputDevice, output))
        camera->SetProperty(kEdsPropID_Evf_OutputDevice, output ^ uint32_t(kEdsEvfOutputDevice_TFT));
}

void CEvfDialog::OnFocusStacking(wxCommandEvent&)
{
    if (!Camera())
        return;
    FocusStackingDialog dialog;
    // The dialog lives on the stack while its modal loop still delivers frame ticks. DrawEvf
    // passes each drawn frame to it through this pointer, which is therefore cleared before the
    // function returns.
    m_focusStackingDialog = &dialog;
    dialog.m_evfDialog = this;
    // Handed over before Create, which copies both values into the controls.
    dialog.m_steps = ms_focusStackingSteps;
    dialog.m_numShots = ms_focusStackingNumShots;
    dialog.Create(this, ID_FOCUS_STACKING_DIALOG, _("Focus Stacking"), wxDefaultPosition, wxSize(400, 300),
                  SYMBOL_FOCUSSTACKINGDIALOG_STYLE);
    // The dialog's Close button ends it with wxID_OK; with another result the settings keep their
    // old values.
    if (dialog.ShowModal() == wxID_OK)
    {
        ms_focusStackingSteps = dialog.m_steps;
        ms_focusStackingNumShots = dialog.m_numShots;
    }
    m_focusStackingDialog = nullptr;
}
