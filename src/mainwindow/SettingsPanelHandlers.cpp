// The settings panel's choice handlers and the camera-screen toggle. Each
// handler writes the chosen value and then shows what the camera reports
// back, so a value the camera refused snaps back to the camera's own.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/SettingsPanelChoices.h"
#include "mainwindow/SettingsPanelRules.h"
#include "sdk/CameraSdk.h"

#include <wx/choice.h>

namespace {

// Writes the selected value, then selects the item for whatever the camera now reports. Pick 3
// while the camera stays at 1, and the item carrying 1 is selected again. SetSelection sends no
// selection event, so this does not call the handler a second time.
void WriteAndReadBack(CCamera* camera, wxChoice* choice, uint32_t property, ValueSign sign)
{
    uint32_t chosen = 0;
    if (!camera || !SelectedValue(choice, chosen))
        return;
    camera->SetProperty(property, chosen);  // a refusal shows in the read-back
    uint32_t reported = 0;
    // If the read fails, or no item carries the reported value, the user's pick stays selected.
    if (ReadSetting(*camera, property, reported, sign))
        SetCurSelUsingItemData(choice, reported);
}

}  // namespace

void VarlenWin::OnExposureModeChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_exposureModeChoice, kEdsPropID_AEMode, ValueSign::Unsigned);
}

void VarlenWin::OnIsoChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_isoChoice, kEdsPropID_ISOSpeed, ValueSign::Unsigned);
}

void VarlenWin::OnAvChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_avChoice, kEdsPropID_Av, ValueSign::Unsigned);
}

void VarlenWin::OnTvChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_tvChoice, kEdsPropID_Tv, ValueSign::Unsigned);
}

void VarlenWin::OnExposureCompChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_exposureCompChoice, kEdsPropID_ExposureCompensation, ValueSign::Unsigned);
}

void VarlenWin::OnPictureStyleChoiceSelected(wxCommandEvent&)
{
    // Signed decides which 32-bit type the read-back tries first; the write goes out as uint32_t
    // either way.
    WriteAndReadBack(m_cameraObject, m_pictureStyleChoice, kEdsPropID_PictureStyle, ValueSign::Signed);
}

void VarlenWin::OnDriveModeChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_driveModeChoice, kEdsPropID_DriveMode, ValueSign::Signed);
}

void VarlenWin::OnMeteringModeChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_meteringModeChoice, kEdsPropID_MeteringMode, ValueSign::Signed);
}

void VarlenWin::OnWhiteBalanceChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_whiteBalanceChoice, kEdsPropID_WhiteBalance, ValueSign::Signed);
}

void VarlenWin::OnFlashExpCompChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_flashExpCompChoice, kEdsPropID_FlashCompensation, ValueSign::Signed);
}

void VarlenWin::OnColorTempChoiceSelected(wxCommandEvent&)
{
    WriteAndReadBack(m_cameraObject, m_colorTempChoice, kEdsPropID_ColorTemperature, ValueSign::Signed);
}

void VarlenWin::OnSizeQualityChoiceSelected(wxCommandEvent&)
{
    // With nothing selected there is no code: writing one would set the
    // camera's image quality to nothing.
    uint32_t code = 0;
    if (!m_cameraObject || !SelectedValue(m_sizeQualityChoice, code))
        return;
    // Undoes SizeQualityCode: the low 16 bits are the quality, the high 16 the size. A code of
    // 0x00020003 is sent as quality 3, size 2.
    m_cameraObject->SetImageFormatAttribute(code & 0xFFFF, code >> 16);
    uint32_t quality = 0;
    uint32_t size = 0;
    // The two halves are packed again before the lookup, because the items carry the packed form.
    if (m_cameraObject->GetImageFormatAttribute(quality, size))
        SetCurSelUsingItemData(m_sizeQualityChoice, SizeQualityCode(quality, size));
}

// Takes one of three routes: remote manual focus only sets a flag, live view on a newer body
// writes the live-view AF property, and everything else writes the ordinary AF property and reads
// it back.
void VarlenWin::OnAfModeChoiceSelected(wxCommandEvent&)
{
    uint32_t value = 0;
    if (!m_cameraObject || !SelectedValue(m_afModeChoice, value))
        return;
    CCamera& camera = *m_cameraObject;
    const bool newer = camera.NewerLiveViewModels();
    // The live-view window may not exist, so the pointer is tested before its running flag.
    const bool liveView = m_evfDlg && m_evfDlg->m_running;

    // Tested ahead of the live-view route, which would otherwise write this panel-only value to
    // the camera.
    if (newer && value == kRemoteManualFocus)
    {
        // Focus is driven from the live-view window; nothing goes to the camera.
        m_remoteManualFocus = true;
    }
    else if (liveView && newer)
    {
        // This route has no read-back, so the choice keeps showing the pick.
        camera.SetProperty(kEdsPropID_Evf_AFMode, value);
        m_remoteManualFocus = false;
    }
    else
    {
        camera.SetProperty(kEdsPropID_AFMode, value);
        uint32_t reported = 0;
        if (ReadSetting(camera, kEdsPropID_AFMode, reported))
        {
            // From here on value is what the camera holds, not what was picked, and the
            // manual-focus test below depends on that.
            SetCurSelUsingItemData(m_afModeChoice, reported);
            value = reported;
        }
        // Pick 1 while the camera reports 3 (kManualFocus): the choice goes back to 3 and the
        // remote flag keeps its state.
        if (newer && value != kManualFocus)
            m_remoteManualFocus = false;
    }
    // All three routes end here, including the one that writes nothing; the early return above
    // does not.
    camera.Unlock();
}

void VarlenWin::OnMainviewToggleLcdDisplay(wxCommandEvent&)
{
    // The SDK is called directly below, so the camera's own SDK handle must be set as well as the
    // object.
    if (!m_cameraObject || !m_cameraObject->NewerLiveViewModels() || !m_cameraObject->m_camera)
        return;
    uint32_t output = 0;
    // A failed read must end here: toggling the initial 0 would write a value with the computer's
    // output switched off.
    if (EdsGetPropertyData(m_cameraObject->m_camera, kEdsPropID_Evf_OutputDevice, 0, sizeof output, &output) !=
        kEdsErr_OK)
        return;
    m_cameraObject->SetProperty(kEdsPropID_Evf_OutputDevice, ToggledCameraScreen(output));
}
