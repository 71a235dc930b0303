#pragma once
// The Camera Settings dialog: the connected camera's model, firmware,
// battery and clock beside the computer's clock, a button that sets the
// camera's clock at once, the automatic-sync setting and the owner name.
// Clock and owner name go to the camera directly; only the automatic-sync
// flag goes back to the main window.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxTextCtrl;
class CCamera;
class VarlenWin;

#define SYMBOL_CCAMERASETTINGSDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CCAMERASETTINGSDLG_TITLE _("Camera Settings")
#define SYMBOL_CCAMERASETTINGSDLG_IDNAME 10081
#define SYMBOL_CCAMERASETTINGSDLG_SIZE wxSize(400, 300)
#define SYMBOL_CCAMERASETTINGSDLG_POSITION wxDefaultPosition

class CCameraSettingsDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CCameraSettingsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_SYNC_CLOCK_BUTTON = 10082,
        ID_AUTO_SYNC_CLOCK_CHECKBOX = 10083,
        ID_OWNER_TEXTCTRL = 10084,
        ID_MODEL_TEXTCTRL = 10085,
        ID_FIRMWARE_TEXTCTRL = 10086,
        ID_BATTERY_TEXTCTRL = 10087,
        ID_CAMERA_TIME_TEXTCTRL = 10088,
        ID_PC_TIME_TEXTCTRL = 10089,
        ID_CAMERA_SETTINGS_TIMER = 1002,
    };

    CCameraSettingsDlg();
    CCameraSettingsDlg(wxWindow* parent, wxWindowID id = SYMBOL_CCAMERASETTINGSDLG_IDNAME,
                       const wxString& caption = SYMBOL_CCAMERASETTINGSDLG_TITLE,
                       const wxPoint& pos = SYMBOL_CCAMERASETTINGSDLG_POSITION,
                       const wxSize& size = SYMBOL_CCAMERASETTINGSDLG_SIZE,
                       long style = SYMBOL_CCAMERASETTINGSDLG_STYLE);
    ~CCameraSettingsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CCAMERASETTINGSDLG_IDNAME,
                const wxString& caption = SYMBOL_CCAMERASETTINGSDLG_TITLE,
                const wxPoint& pos = SYMBOL_CCAMERASETTINGSDLG_POSITION,
                const wxSize& size = SYMBOL_CCAMERASETTINGSDLG_SIZE, long style = SYMBOL_CCAMERASETTINGSDLG_STYLE);

    void Init();
    void CreateControls();

    // Battery and both clocks, from the camera the dialog opened with;
    // without it every field keeps its text.
    void DisplayTime();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSyncClockButtonClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxTextCtrl* m_modelText;
    wxTextCtrl* m_firmwareText;
    wxTextCtrl* m_batteryText;
    wxTextCtrl* m_cameraTimeText;
    wxTextCtrl* m_pcTimeText;
    wxTextCtrl* m_ownerText;
    bool m_autoSyncClock;        // set by the caller; bound to the check box
    VarlenWin* m_mainWindow;     // set by the caller; null means no camera
    wxTimer m_timer;

private:
    // The main window's camera, read afresh at every use (a shut-down
    // deletes it between two ticks), and only while it is still the
    // connection whose model and owner the dialog shows.
    CCamera* Camera() const;

    bool m_opened;                 // OnInitDialog has run
    unsigned m_openedConnection;   // the main window's connection count then
};
