#pragma once
// The auto-bracket settings: shots in a series, stops between them, what
// changes in manual exposure, and the end-of-series command. The main
// window copies its settings in and takes them back on OK only.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <cstdint>

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

#define SYMBOL_CAUTOBRACKETDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CAUTOBRACKETDLG_TITLE _("Auto Bracket Settings")
#define SYMBOL_CAUTOBRACKETDLG_IDNAME 10095
#define SYMBOL_CAUTOBRACKETDLG_SIZE wxSize(400, 300)
#define SYMBOL_CAUTOBRACKETDLG_POSITION wxDefaultPosition

class CAutoBracketDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAutoBracketDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_TV_RADIOBUTTON = 10097,
        ID_NUM_SHOTS_CHOICE = 10098,
        ID_INTERVAL_CHOICE = 10099,
        ID_AV_RADIOBUTTON = 10100,
        ID_EXECUTE_CMD_CHECKBOX = 10101,
        ID_CMD_TEXTCTRL = 10102,
    };

    CAutoBracketDlg();
    CAutoBracketDlg(wxWindow* parent, wxWindowID id = SYMBOL_CAUTOBRACKETDLG_IDNAME,
                    const wxString& caption = SYMBOL_CAUTOBRACKETDLG_TITLE,
                    const wxPoint& pos = SYMBOL_CAUTOBRACKETDLG_POSITION,
                    const wxSize& size = SYMBOL_CAUTOBRACKETDLG_SIZE, long style = SYMBOL_CAUTOBRACKETDLG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CAUTOBRACKETDLG_IDNAME,
                const wxString& caption = SYMBOL_CAUTOBRACKETDLG_TITLE,
                const wxPoint& pos = SYMBOL_CAUTOBRACKETDLG_POSITION,
                const wxSize& size = SYMBOL_CAUTOBRACKETDLG_SIZE, long style = SYMBOL_CAUTOBRACKETDLG_STYLE);

    void Init();
    void CreateControls();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnExecuteCmdCheckboxClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxChoice* m_numShotsChoice;
    wxChoice* m_intervalChoice;
    wxRadioButton* m_tvRadio;
    wxRadioButton* m_avRadio;
    wxCheckBox* m_executeCmdCheckbox;
    wxTextCtrl* m_cmdText;
    int32_t m_numShots;   // 3 to 15, odd
    int32_t m_interval;   // thirds of a stop, 1 to 12
    bool m_usingTv;       // manual exposure steps the shutter speed, else the aperture
    bool m_cmdEnable;
    wxString m_cmd;
};
