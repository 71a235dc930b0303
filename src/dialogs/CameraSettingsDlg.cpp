#include "dialogs/CameraSettingsDlg.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "dialogs/CameraClockText.h"
#include "dialogs/OkCancelButtons.h"
#include "mainwindow/VarlenWin.h"
#include "sdk/CameraSdk.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CCameraSettingsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CCameraSettingsDlg, wxDialog)
    EVT_INIT_DIALOG(CCameraSettingsDlg::OnInitDialog)
    EVT_BUTTON(ID_SYNC_CLOCK_BUTTON, CCameraSettingsDlg::OnSyncClockButtonClick)
    EVT_BUTTON(wxID_OK, CCameraSettingsDlg::OnOkClick)
    EVT_TIMER(ID_CAMERA_SETTINGS_TIMER, CCameraSettingsDlg::OnTimer)
wxEND_EVENT_TABLE()

CCameraSettingsDlg::CCameraSettingsDlg()
{
    Init();
}

CCameraSettingsDlg::CCameraSettingsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

CCameraSettingsDlg::~CCameraSettingsDlg()
{
    // Ends the ticks before the members and controls that DisplayTime uses are torn down.
    m_timer.Stop();
}

bool CCameraSettingsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    m_timer.SetOwner(this, ID_CAMERA_SETTINGS_TIMER);
    m_timer.Start(1000);
    return true;
}

void CCameraSettingsDlg::Init()
{
    m_modelText = nullptr;
    m_firmwareText = nullptr;
    m_batteryText = nullptr;
    m_cameraTimeText = nullptr;
    m_pcTimeText = nullptr;
    m_ownerText = nullptr;
    m_autoSyncClock = false;
    m_mainWindow = nullptr;
    // Until OnInitDialog sets this, Camera() returns null whatever the main window holds.
    m_opened = false;
    m_openedConnection = 0;
}

void CCameraSettingsDlg::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    wxFlexGridSizer* grid = new wxFlexGridSizer(0, 2, 0, 0);
    // The second column, with the text fields, takes up the extra width when the dialog is
    // widened.
    grid->AddGrowableCol(1);
    topSizer->Add(grid, 0, wxEXPAND | wxALL, 5);

    // Adds one label and one read-only field as a grid row and returns the field, so that the
    // caller can keep the pointer for later updates.
    const auto addRow = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        wxTextCtrl* field = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        grid->Add(field, 1, wxEXPAND | wxALL, 5);
        return field;
    };
    m_modelText = addRow(_("Model:"), ID_MODEL_TEXTCTRL);
    m_firmwareText = addRow(_("Firmware:"), ID_FIRMWARE_TEXTCTRL);
    m_batteryText = addRow(_("Battery status:"), ID_BATTERY_TEXTCTRL);
    m_cameraTimeText = addRow(_("Camera time:"), ID_CAMERA_TIME_TEXTCTRL);
    m_pcTimeText = addRow(_("PC time:"), ID_PC_TIME_TEXTCTRL);

    topSizer->Add(new wxButton(this, ID_SYNC_CLOCK_BUTTON, _("Synchronize camera with PC clock")), 0,
                  wxEXPAND | wxALL, 5);

    wxCheckBox* autoSync = new wxCheckBox(this, ID_AUTO_SYNC_CLOCK_CHECKBOX,
                                          _("Automatically synchronize clock when camera is connected"));
    autoSync->SetValue(false);
    // The validator keeps the address of the flag, not its value, so the caller can still set the
    // flag after Create. SetValidator stores its own copy, which is why a temporary will do here.
    autoSync->SetValidator(wxGenericValidator(&m_autoSyncClock));
    topSizer->Add(autoSync, 0, wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* ownerRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(ownerRow, 0, wxEXPAND | wxALL, 5);
    ownerRow->Add(new wxStaticText(this, wxID_STATIC, _("Owner's name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // No length limit on the field: GTK would drop a longer text or paste
    // whole. CCamera::Owner keeps the first 31 characters.
    m_ownerText = new wxTextCtrl(this, ID_OWNER_TEXTCTRL, wxEmptyString);
    ownerRow->Add(m_ownerText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    topSizer->Add(OkCancelButtons(this), 0, wxALIGN_RIGHT | wxALL, 5);
}

CCamera* CCameraSettingsDlg::Camera() const
{
    // Opened at count 3, the dialog gets null once the count reads 4, so an owner name typed for
    // one camera is not written to another.
    if (!m_mainWindow || !m_opened || m_mainWindow->m_connectionCount != m_openedConnection)
        return nullptr;
    // This can be null as well, so callers test the result in any case.
    return m_mainWindow->m_cameraObject;
}

void CCameraSettingsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Both fields have to be set before the first Camera() call below; otherwise it would return
    // null and the owner, model and firmware would stay blank.
    m_opened = true;
    m_openedConnection = m_mainWindow ? m_mainWindow->m_connectionCount : 0;
    if (CCamera* camera = Camera())
    {
        m_ownerText->SetValue(camera->m_ownerName);
        m_modelText->SetValue(camera->m_productName);
        m_firmwareText->SetValue(camera->m_firmwareVersion);
    }
    // Disabling blocks the user only; SetValue still updates these fields from code.
    m_batteryText->Enable(false);
    m_cameraTimeText->Enable(false);
    m_pcTimeText->Enable(false);
    m_modelText->Enable(false);
    m_firmwareText->Enable(false);
    // Fills the battery and clocks at once instead of leaving them blank until the first tick.
    DisplayTime();
    // The default handling fills the check box through its validator.
    event.Skip();
}

void CCameraSettingsDlg::DisplayTime()
{
    CCamera* camera = Camera();
    if (!camera)
        return;
    m_batteryText->SetValue(camera->GetBatteryLevel());
    m_pcTimeText->SetValue(ComputerClockText(Clock::Now()));
    EdsTime clock = {};
    wxString text;
    // The record is converted only if GetDateTime returned true. If either step fails, the field
    // keeps the last time shown.
    if (camera->GetDateTime(clock) && CameraClockText(clock, text))
        m_cameraTimeText->SetValue(text);
}

void CCameraSettingsDlg::OnTimer(wxTimerEvent&)
{
    DisplayTime();
}

void CCameraSettingsDlg::OnSyncClockButtonClick(wxCommandEvent&)
{
    CCamera* camera = Camera();
    if (!camera)
        return;
    // Shows the busy cursor until this object goes out of scope, after the call below has
    // returned.
    wxBusyCursor busy;
    camera->SyncDateTimeToPC();
}

void CCameraSettingsDlg::OnOkClick(wxCommandEvent& event)
{
    // The name is sent on every OK, edited or not. Without the original connection it is not sent,
    // and the dialog goes on to its normal OK handling.
    if (CCamera* camera = Camera())
        camera->Owner(m_ownerText->GetValue());
    // The standard OK handling copies the check box back and ends the run.
    event.Skip();
}

bool CCameraSettingsDlg::ShowToolTips()
{
    return true;
}

wxBitmap CCameraSettingsDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CCameraSettingsDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
