// The camera settings panel: filling the choices from the camera and
// enabling controls by connection and body. Which table and which rule
// applies to which body is decided in SettingsPanelRules; this file moves
// the camera's values into the window.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/SettingsPanelChoices.h"
#include "mainwindow/SettingsPanelRules.h"
#include "sdk/CameraSdk.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <iterator>

namespace {

// Table labels are plain UTF-8 text, so they are converted before the lookup. A text the message
// catalogue lacks comes back unchanged and is shown as it stands.
wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// The description is cleared first, so no leftover stack contents reach a caller. On false most
// sections leave their list as it was; the AF and colour temperature sections go on and show a
// fallback.
bool ReadDescription(CCamera& camera, uint32_t property, EdsPropertyDesc& desc)
{
    std::memset(&desc, 0, sizeof desc);
    return camera.GetPropertyDesc(property, desc);
}


// ---- Sections ----

void RefreshCustomFunctions(VarlenWin& win, CCamera& camera)
{
    // The custom settings are read before the labels, the mirror lock-up text and the exposure
    // increments below are taken from the same camera object.
    camera.ReadCustomSettings();
    const ButtonAssignment buttons = ButtonAssignmentLabels(camera);
    win.m_shutterReleaseText->SetLabel(buttons.shutter);
    win.m_aeLockText->SetLabel(buttons.aeLock);

    const wxString mirrorLockup = MirrorLockupLabel(camera, camera.MLU());
    win.m_mirrorLockupText->SetLabel(mirrorLockup);
    // An empty label hides the text altogether.
    win.m_focusKeeper.Show(win.m_mirrorLockupText, !mirrorLockup.empty());

    ApplyExposureIncrements(camera, win.m_tvAvStepsPerStop, win.m_compStepsPerStop);
}

// Besides its own list, this section sets m_creativeZone and the camera's bulb flag, which the
// flash, AF and Tv sections use or update later in the same pass. If the mode can't be read, it
// returns before touching any of them, so the previous state stays in force.
void RefreshExposureMode(VarlenWin& win, CCamera& camera)
{
    uint32_t mode = 0;
    if (!ReadSetting(camera, kEdsPropID_AEMode, mode))
        return;
    PopulateComboBox(win.m_exposureModeChoice, Eos1D2_Exp_Mode_EDSDK, int(std::size(Eos1D2_Exp_Mode_EDSDK)));
    SetCurSelUsingItemData(win.m_exposureModeChoice, mode);

    const ExposureModeRule rule = RuleForExposureMode(mode);
    // Cleared before the rule is applied, so that leaving a bulb mode resets the flag. Under
    // WhenTvIsBulb a Tv value that can't be read also leaves it false.
    camera.m_bulbMode = false;
    win.m_creativeZone = rule.creativeZone;
    if (rule.bulb == BulbRule::On)
    {
        camera.m_bulbMode = true;
    }
    else if (rule.bulb == BulbRule::WhenTvIsBulb)
    {
        uint32_t tv = 0;
        if (ReadSetting(camera, kEdsPropID_Tv, tv))
            camera.m_bulbMode = tv == kTvBulb;
    }

    // Only the EOS-1D bodies let the computer set the mode.
    const bool modeSettable = camera.SupportsExpModeSetting();
    // The choice and the text take each other's place: exactly one is shown, and the text gets its
    // label only when it is the visible one.
    win.m_focusKeeper.Show(win.m_exposureModeChoice, modeSettable);
    win.m_focusKeeper.Show(win.m_modeNameText, !modeSettable);
    if (!modeSettable)
        win.m_modeNameText->SetLabel(Translated(rule.modeName));

    // The rule switches Tv, Av and compensation one by one; the controls after them follow the
    // creative zone as a group, some with a further condition of their own.
    win.m_focusKeeper.Enable(win.m_tvChoice, rule.tvEnabled);
    win.m_focusKeeper.Enable(win.m_avChoice, rule.avEnabled);
    win.m_focusKeeper.Enable(win.m_exposureCompChoice, rule.compensationEnabled);
    win.m_focusKeeper.Enable(win.m_isoChoice, win.m_creativeZone);
    // A body without picture styles keeps its empty choice disabled.
    win.m_focusKeeper.Enable(win.m_pictureStyleChoice, win.m_creativeZone && HasPictureStyle(camera));
    win.m_focusKeeper.Enable(win.m_meteringModeChoice, win.m_creativeZone);
    win.m_focusKeeper.Enable(win.m_whiteBalanceChoice, win.m_creativeZone);
    // Judged on the items the flash section left last time: it runs later.
    win.m_focusKeeper.Enable(win.m_flashExpCompChoice, win.m_creativeZone && win.m_flashExpCompChoice->GetCount() > 1);
}

// Tv and Av: the camera's list, "Auto" when it offers none.
void RefreshShutterOrAperture(CCamera& camera, wxChoice* choice, uint32_t property, ValueTable table,
                              int propertyId, bool tracksBulb)
{
    EdsPropertyDesc desc;
    if (!ReadDescription(camera, property, desc))
        return;
    PopulateComboBox(choice, table.rows, table.count, desc);

    uint32_t value = 0;
    if (choice->IsEmpty())
    {
        // A change of this very setting shows at least the current value.
        if (propertyId == int(property) && ReadSetting(camera, property, value) && value != 0)
        {
            // Fills the list from the single current value instead of the description. A value the
            // table has no row for leaves it empty, which the next test catches.
            PopulateComboBox(choice, table.rows, table.count, value);
            SetCurSelUsingItemData(choice, value);
            if (tracksBulb)
                camera.m_bulbMode = value == kTvBulb;
        }
        // Still empty when the update concerned another property, the read failed, the value was 0
        // or the table doesn't know it. In the cases where no value was taken, the bulb flag keeps
        // what the mode section gave it.
        if (choice->IsEmpty())
            ShowSingleItem(choice, Translated("Auto"), 0);
        return;
    }
    if (!ReadSetting(camera, property, value))
        return;
    // A value of 0 replaces the camera's list with one "Auto" item carrying 0, so the selection at
    // the end finds that item.
    if (value == 0)
        ShowSingleItem(choice, Translated("Auto"), 0);
    if (tracksBulb)
        camera.m_bulbMode = value == kTvBulb;
    SetCurSelUsingItemData(choice, value);
}

// A described list with a stand-in item when the camera offers none; false
// when the description could not be read.
bool RefreshDescribedList(CCamera& camera, wxChoice* choice, uint32_t property, ValueTable table,
                          const char* emptyLabel, ValueSign sign = ValueSign::Unsigned)
{
    EdsPropertyDesc desc;
    if (!ReadDescription(camera, property, desc))
        return false;
    PopulateComboBox(choice, table.rows, table.count, desc);
    if (choice->IsEmpty())
    {
        ShowSingleItem(choice, Translated(emptyLabel), 0);
        return true;
    }
    uint32_t value = 0;
    if (ReadSetting(camera, property, value, sign))
        SetCurSelUsingItemData(choice, value);
    // A current value that can't be read doesn't make the result false, since the list itself has
    // been refilled.
    return true;
}

void RefreshWhiteBalance(VarlenWin& win, CCamera& camera)
{
    const ValueTable table = WhiteBalanceTable(camera);
    // The whole table for this body is offered, without asking the camera for a description.
    PopulateComboBox(win.m_whiteBalanceChoice, table.rows, table.count);
    uint32_t value = 0;
    if (!ReadSetting(camera, kEdsPropID_WhiteBalance, value, ValueSign::Signed))
        return;
    SetCurSelUsingItemData(win.m_whiteBalanceChoice, value);
    // A colour temperature applies only to the Kelvin setting. EnableDisable makes the same test
    // on the selected item, so the two must stay in step. When the read above fails, the control
    // keeps its state.
    win.m_focusKeeper.Enable(win.m_colorTempChoice, value == kKelvinWhiteBalance);
}

void RefreshColorTemperature(VarlenWin& win, CCamera& camera)
{
    wxChoice* choice = win.m_colorTempChoice;
    EdsPropertyDesc desc;
    // No early return on failure here: the old items stay, and the check at the end still gives a
    // never-filled choice its "N/A".
    if (ReadDescription(camera, kEdsPropID_ColorTemperature, desc))
    {
        RefillChoice(choice, ColorTemperatureItems(desc));
        uint32_t value = 0;
        if (ReadSetting(camera, kEdsPropID_ColorTemperature, value, ValueSign::Signed))
            SetCurSelUsingItemData(choice, value);
    }
    if (choice->IsEmpty())
        ShowSingleItem(choice, Translated("N/A"), 0);
}

void RefreshDriveMode(VarlenWin& win, CCamera& camera)
{
    wxChoice* choice = win.m_driveModeChoice;
    const TableChoice list = DriveModeTable(camera);
    uint32_t value = 0;
    // When the table isn't meant to be narrowed by the camera's description, all its rows are
    // offered and the description is never requested.
    if (!list.described)
    {
        PopulateComboBox(choice, list.table.rows, list.table.count);
        if (ReadSetting(camera, kEdsPropID_DriveMode, value, ValueSign::Signed))
            SetCurSelUsingItemData(choice, value);
        return;
    }

    EdsPropertyDesc desc;
    if (!ReadDescription(camera, kEdsPropID_DriveMode, desc))
        return;
    PopulateComboBox(choice, list.table.rows, list.table.count, desc);
    if (choice->IsEmpty())
    {
        ShowSingleItem(choice, Translated("N/A"), 0);
        return;
    }
    if (!ReadSetting(camera, kEdsPropID_DriveMode, value, ValueSign::Signed))
        return;
    // The list is known not to be empty here, so there is an item 0 to replace. With three items
    // and a value of 1 that none carries, the first goes, a new one carrying 1 takes index 0, and
    // the count stays three. Other values missing from the list are not added.
    if (!SetCurSelUsingItemData(choice, value) && value == 1)
    {
        // Continuous shooting the list lacks takes the first item's place.
        choice->Delete(0);
        InsertItem(choice, 0, LabelFor(1, Table(Eos450D_Drive_Mode)), 1);
        choice->SetSelection(0);
    }
}

void RefreshLiveViewAfMode(VarlenWin& win, CCamera& camera)
{
    wxChoice* choice = win.m_afModeChoice;
    uint32_t lensMode = 0;
    // Whatever a failed call left behind, the mode then counts as 0.
    if (!ReadSetting(camera, kEdsPropID_AFMode, lensMode))
        lensMode = 0;
    // With the lens on manual, the only item is the manual one and the choice is disabled; "Remote
    // Manual" is not offered.
    if (lensMode == kManualFocus)
    {
        ShowSingleItem(choice, LabelFor(kManualFocus, Table(Eos10D_AF_Mode)), kManualFocus);
        win.m_focusKeeper.Enable(choice, false);
        return;
    }
    PopulateComboBox(choice, LiveView_AF_Mode, int(std::size(LiveView_AF_Mode)));
    // Added after the table, because filling the choice replaces its items. The window's own
    // m_remoteManualFocus flag selects it and takes precedence over the mode the camera reports.
    AppendItem(choice, Translated("Remote Manual"), kRemoteManualFocus);
    uint32_t value = 0;
    if (win.m_remoteManualFocus)
        SetCurSelUsingItemData(choice, kRemoteManualFocus);
    else if (ReadSetting(camera, kEdsPropID_Evf_AFMode, value))
        SetCurSelUsingItemData(choice, value);
    // Enabled whatever the exposure mode; the ordinary AF list also requires the creative zone.
    win.m_focusKeeper.Enable(choice, true);
}

void RefreshAfMode(VarlenWin& win, CCamera& camera)
{
    wxChoice* choice = win.m_afModeChoice;
    // The dialog may not exist yet, and an existing one counts only while it is running.
    const bool liveView = win.m_evfDlg && win.m_evfDlg->m_running;
    if (UsesLiveViewAfList(camera, liveView))
    {
        RefreshLiveViewAfMode(win, camera);
        return;
    }

    const ValueTable lensModes = Table(Eos10D_AF_Mode);
    uint32_t value = 0;
    EdsPropertyDesc desc;
    // Without a description the full lens table serves only to display the current mode, so the
    // choice is disabled.
    if (!ReadDescription(camera, kEdsPropID_AFMode, desc))
    {
        PopulateComboBox(choice, lensModes.rows, lensModes.count);
        if (ReadSetting(camera, kEdsPropID_AFMode, value))
            SetCurSelUsingItemData(choice, value);
        win.m_focusKeeper.Enable(choice, false);
        return;
    }

    const TableChoice list = AfModeTable(camera);
    if (list.described)
        PopulateComboBox(choice, list.table.rows, list.table.count, desc);
    else
        PopulateComboBox(choice, list.table.rows, list.table.count);

    if (choice->IsEmpty())
    {
        // Nothing to choose from: show what the camera does, if known.
        if (ReadSetting(camera, kEdsPropID_AFMode, value) && value <= kManualFocus)
            AppendItem(choice, LabelFor(value, lensModes), value);
        // Reached with an empty list when the mode couldn't be read or lies above kManualFocus.
        if (choice->IsEmpty())
            AppendItem(choice, Translated("N/A"), 0);
        choice->SetSelection(0);
        win.m_focusKeeper.Enable(choice, false);
        return;
    }

    if (!ReadSetting(camera, kEdsPropID_AFMode, value))
    {
        win.m_focusKeeper.Enable(choice, false);
        return;
    }
    SetCurSelUsingItemData(choice, value);
    // The selection is read back because the list may have no item for the camera's value; the
    // choice then shows something else or nothing.
    uint32_t selected = 0;
    const bool selectedIsValue = SelectedValue(choice, selected) && selected == value;
    if (!selectedIsValue && value == kManualFocus)
    {
        // The lens switched to MF on a body whose list lacks it.
        AppendItem(choice, LabelFor(kManualFocus, lensModes), kManualFocus);
        choice->SetSelection(int(choice->GetCount()) - 1);
    }
    else if (camera.NewerLiveViewModels())
    {
        // Not offered when the manual item has just been appended above. Selecting it changes only
        // what is shown: value still holds the camera's mode, and the enabling below is judged on
        // that.
        AppendItem(choice, Translated("Remote Manual"), kRemoteManualFocus);
        if (win.m_remoteManualFocus)
            choice->SetSelection(int(choice->GetCount()) - 1);
    }
    win.m_focusKeeper.Enable(choice, win.m_creativeZone && value != kManualFocus);
}

void RefreshPictureStyle(VarlenWin& win, CCamera& camera)
{
    // The same test guards this choice in the mode section. This section only disables it;
    // enabling is left to the mode section, which knows the creative zone.
    if (!HasPictureStyle(camera))
    {
        win.m_focusKeeper.Enable(win.m_pictureStyleChoice, false);
        return;
    }
    PopulateComboBox(win.m_pictureStyleChoice, Eos30D_Picture_Style, int(std::size(Eos30D_Picture_Style)));
    uint32_t value = 0;
    if (ReadSetting(camera, kEdsPropID_PictureStyle, value, ValueSign::Signed))
        SetCurSelUsingItemData(win.m_pictureStyleChoice, value);
}

void RefreshSizeQuality(VarlenWin& win, CCamera& camera)
{
    const ValueTable table = SizeQualityTable(camera);
    PopulateComboBox(win.m_sizeQualityChoice, table.rows, table.count);
    uint32_t quality = 0;
    uint32_t size = 0;
    // The camera gives quality and size separately, while each table row carries one combined
    // code, so they are joined before the search.
    if (camera.GetImageFormatAttribute(quality, size))
        SetCurSelUsingItemData(win.m_sizeQualityChoice, SizeQualityCode(quality, size));
}

}  // namespace

// Refreshes the sections that SectionRuns picks for the given property. Their order matters: the
// mode section sets the creative zone and bulb flag before the Tv, flash and AF sections run, and
// a Tv value read afterwards decides the bulb flag anew.
void VarlenWin::UpdateSettings(int propertyId)
{
    // The Tv choice stands for the whole panel here: the sections use their controls without null
    // checks of their own.
    if (!m_cameraObject || !m_tvChoice)
        return;
    CCamera& camera = *m_cameraObject;
    // Lives until the function returns, so the Enable and Show calls in the sections all fall
    // within one batch.
    const FocusKeeper::Batch focusOnce(m_focusKeeper);
    auto runs = [propertyId](PanelSection section) { return SectionRuns(section, propertyId); };

    if (runs(PanelSection::CustomFunctions))
        RefreshCustomFunctions(*this, camera);
    if (runs(PanelSection::ExposureMode))
        RefreshExposureMode(*this, camera);
    if (runs(PanelSection::Tv))
        RefreshShutterOrAperture(camera, m_tvChoice, kEdsPropID_Tv, Table(Eos30D_Tv), propertyId, true);
    if (runs(PanelSection::Av))
        RefreshShutterOrAperture(camera, m_avChoice, kEdsPropID_Av, Table(Eos30D_Av), propertyId, false);
    if (runs(PanelSection::Iso))
        RefreshDescribedList(camera, m_isoChoice, kEdsPropID_ISOSpeed, Table(Eos40D_ISO), "Auto");
    if (runs(PanelSection::ExposureCompensation))
        RefreshDescribedList(camera, m_exposureCompChoice, kEdsPropID_ExposureCompensation,
                             Table(Eos30D_compensation), "N/A");
    if (runs(PanelSection::FlashCompensation) &&
        RefreshDescribedList(camera, m_flashExpCompChoice, kEdsPropID_FlashCompensation, Table(Eos30D_compensation),
                             "N/A", ValueSign::Signed))
    {
        // The mode section ran before this list was filled (at connection it
        // was still empty): judge the choice again on what it holds now.
        m_focusKeeper.Enable(m_flashExpCompChoice, !ShowsNotAvailable(m_flashExpCompChoice) && m_creativeZone &&
                                     m_flashExpCompChoice->GetCount() > 1);
    }
    if (runs(PanelSection::WhiteBalance))
        RefreshWhiteBalance(*this, camera);
    if (runs(PanelSection::ColorTemperature))
        RefreshColorTemperature(*this, camera);
    if (runs(PanelSection::MeteringMode))
        RefreshDescribedList(camera, m_meteringModeChoice, kEdsPropID_MeteringMode, Table(Eos30D_Metering_Mode),
                             "Evaluative", ValueSign::Signed);
    if (runs(PanelSection::DriveMode))
        RefreshDriveMode(*this, camera);
    if (runs(PanelSection::AfMode))
        RefreshAfMode(*this, camera);
    if (runs(PanelSection::PictureStyle))
        RefreshPictureStyle(*this, camera);
    if (runs(PanelSection::SizeQuality))
        RefreshSizeQuality(*this, camera);

    // Labels changed length and controls were shown or hidden.
    LayOutControlColumn();
    Layout();
}

// The event's integer is the property that changed. It selects the sections and also tells the Tv
// and Av code whether the change was to its own setting.
void VarlenWin::OnUpdateSettingsEvent(wxCommandEvent& event)
{
    UpdateSettings(event.GetInt());
}

// Sets what depends on the connection and the image list. With a camera connected, controls that
// depend on the exposure mode, such as Tv, Av and ISO, are left to UpdateSettings.
void VarlenWin::EnableDisable()
{
    const FocusKeeper::Batch focusOnce(m_focusKeeper);
    m_focusKeeper.Enable(m_commentTextCtrl, true);
    m_focusKeeper.Enable(m_autoBracketSettingsButton, m_autoBracket);

    // Used for disabling when no camera is connected. A new camera choice must be listed here, or
    // it keeps its state after a disconnection.
    wxChoice* const cameraChoices[] = {
        m_exposureModeChoice, m_tvChoice,           m_avChoice,           m_exposureCompChoice, m_flashExpCompChoice,
        m_sizeQualityChoice,  m_meteringModeChoice, m_whiteBalanceChoice, m_driveModeChoice,    m_isoChoice,
        m_pictureStyleChoice, m_colorTempChoice,    m_afModeChoice,
    };

    if (m_cameraObject)
    {
        m_focusKeeper.Enable(FindWindow(ID_AUTO_BRACKET_CHECKBOX), true);
        m_focusKeeper.Enable(m_sizeQualityChoice, true);
        m_focusKeeper.Enable(m_driveModeChoice, true);
        m_focusKeeper.Enable(m_exposureModeChoice, true);
        // Taken from the panel's own selection, without a request to the camera. With nothing
        // selected, the colour temperature is disabled.
        uint32_t whiteBalance = 0;
        m_focusKeeper.Enable(m_colorTempChoice,
                      SelectedValue(m_whiteBalanceChoice, whiteBalance) && whiteBalance == kKelvinWhiteBalance);
        if (m_shutterReleaseButton)
            m_focusKeeper.Show(m_shutterReleaseButton, m_cameraObject->NewerLiveViewModels());
    }
    else
    {
        for (wxChoice* choice : cameraChoices)
            m_focusKeeper.Enable(choice, false);
        if (m_shutterReleaseButton)
            m_focusKeeper.Show(m_shutterReleaseButton, false);
    }

    const int imageCount = int(m_images.GetCount());
    // An empty list needs its own branch: the last index would be -1, and a current index of 0
    // would differ from it and enable the next button. With three images, index 0 enables only
    // next, index 1 both and index 2 only previous; a single image at index 0 enables neither.
    if (imageCount > 0)
    {
        m_focusKeeper.Enable(m_prevImageButton, m_currentImage != 0);
        m_focusKeeper.Enable(m_nextImageButton, m_currentImage != imageCount - 1);
    }
    else
    {
        m_focusKeeper.Enable(m_prevImageButton, false);
        m_focusKeeper.Enable(m_nextImageButton, false);
    }

    LayOutControlColumn();
}
