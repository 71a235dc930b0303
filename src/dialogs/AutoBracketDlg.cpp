#include "dialogs/AutoBracketDlg.h"

#include "dialogs/AutoBracketChoices.h"
#include "dialogs/OkCancelButtons.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CAutoBracketDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CAutoBracketDlg, wxDialog)
    EVT_INIT_DIALOG(CAutoBracketDlg::OnInitDialog)
    EVT_CHECKBOX(ID_EXECUTE_CMD_CHECKBOX, CAutoBracketDlg::OnExecuteCmdCheckboxClick)
    EVT_BUTTON(wxID_OK, CAutoBracketDlg::OnOkClick)
wxEND_EVENT_TABLE()

CAutoBracketDlg::CAutoBracketDlg()
{
    // Two-step construction: no window or control exists yet, so Create has to follow before the
    // dialog is shown.
    Init();
}

CAutoBracketDlg::CAutoBracketDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CAutoBracketDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CAutoBracketDlg::Init()
{
    // Only the pointers and the command text get a start value here. The shot count, interval and
    // both flags are the caller's to assign before the dialog is shown, since OnInitDialog reads
    // them.
    m_numShotsChoice = nullptr;
    m_intervalChoice = nullptr;
    m_tvRadio = nullptr;
    m_avRadio = nullptr;
    m_executeCmdCheckbox = nullptr;
    m_cmdText = nullptr;
    m_cmd = wxEmptyString;
}

void CAutoBracketDlg::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    // Zero rows lets the row count follow from the children, which fill the two columns in the
    // order added: label, then choice.
    wxFlexGridSizer* grid = new wxFlexGridSizer(0, 2, 0, 0);
    topSizer->Add(grid, 0, wxALIGN_LEFT | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Number of shots in squence:")), 0,
              wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_numShotsChoice = new wxChoice(this, ID_NUM_SHOTS_CHOICE, wxDefaultPosition, wxDefaultSize,
                                    AutoBracketShotItems());
    m_numShotsChoice->SetSelection(0);
    grid->Add(m_numShotsChoice, 0, wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Stops separating each shot:")), 0,
              wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_intervalChoice = new wxChoice(this, ID_INTERVAL_CHOICE, wxDefaultPosition, wxDefaultSize,
                                    AutoBracketIntervalItems());
    // Position 2 is "1", a full stop. It only stands until OnInitDialog selects the stored
    // interval.
    m_intervalChoice->SetSelection(2);
    grid->Add(m_intervalChoice, 0, wxEXPAND | wxALL, 5);

    wxStaticText* note = new wxStaticText(
        this, wxID_STATIC,
        _("(1/2 stop will be used when the camera is set to 1/2 stop exposure increments and 1/3 or 2/3 is "
          "selected above)\n\nThe exposure will be adjusted by changing the exposure compensation value unless the "
          "camera is set to manual exposure in which case either the aperture or the shutter speed will be "
          "adjusted.\nPlease note: The settings above may be adjusted if they exceed the range of settable "
          "exposure compensation values.\n"),
        wxDefaultPosition, wxSize(420, -1), 0);
    // Breaks the text at 420 pixels before the sizer measures it, so the fitted dialog grows in
    // height instead of width.
    note->Wrap(420);
    topSizer->Add(note, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    topSizer->Add(new wxStaticText(this, wxID_STATIC, _("Setting to modify when the camera is set to manual exposure:")),
                  0, wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* radios = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // The group starts here: GTK clears a button only by setting its partner.
    m_tvRadio = new wxRadioButton(this, ID_TV_RADIOBUTTON, _("Shutter speed"), wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    m_tvRadio->SetValue(true);
    radios->Add(m_tvRadio, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // Without wxRB_GROUP this button joins the group that the shutter speed button opened, which
    // makes the two exclusive.
    m_avRadio = new wxRadioButton(this, ID_AV_RADIOBUTTON, _("Aperture"));
    radios->Add(m_avRadio, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_executeCmdCheckbox = new wxCheckBox(this, ID_EXECUTE_CMD_CHECKBOX,
                                          _("Execute command at end of auto bracket sequence"));
    m_executeCmdCheckbox->SetValue(false);
    topSizer->Add(m_executeCmdCheckbox, 0, wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* cmdRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(cmdRow, 0, wxGROW | wxALL, 5);
    cmdRow->Add(new wxStaticText(this, wxID_STATIC, _("Cmd:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cmdText = new wxTextCtrl(this, ID_CMD_TEXTCTRL, wxEmptyString);
    cmdRow->Add(m_cmdText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    topSizer->Add(OkCancelButtons(this), 0, wxALIGN_RIGHT | wxALL, 5);
}

void CAutoBracketDlg::OnInitDialog(wxInitDialogEvent&)
{
    // A stored value outside the lists shows as a listed one, and OK then stores what is shown: 4
    // shots appear as "3" and come back as 3.
    m_numShotsChoice->SetSelection(AutoBracketShotsPosition(m_numShots));
    m_intervalChoice->SetSelection(AutoBracketIntervalPosition(m_interval));
    // Only the true button can be set on GTK; setting it clears the other.
    if (m_usingTv)
        m_tvRadio->SetValue(true);
    else
        m_avRadio->SetValue(true);
    m_executeCmdCheckbox->SetValue(m_cmdEnable);
    m_cmdText->SetValue(m_cmd);
    // SetValue on a check box sends no click event, so OnExecuteCmdCheckboxClick does not run here
    // and the text field's state has to be set directly.
    m_cmdText->Enable(m_executeCmdCheckbox->GetValue());
}

void CAutoBracketDlg::OnExecuteCmdCheckboxClick(wxCommandEvent&)
{
    KeepFocusThrough(*this, [this] { m_cmdText->Enable(m_executeCmdCheckbox->GetValue()); });
}

// The event is not skipped, so the library's own OK handling does not run; this method has to copy
// every setting and close the dialog itself. EndModal requires that the dialog was started with
// ShowModal.
void CAutoBracketDlg::OnOkClick(wxCommandEvent&)
{
    m_numShots = AutoBracketShotsAt(m_numShotsChoice->GetSelection());
    m_interval = AutoBracketIntervalAt(m_intervalChoice->GetSelection());
    m_usingTv = m_tvRadio->GetValue();
    m_cmdEnable = m_executeCmdCheckbox->GetValue();
    // Taken even when the check box is clear, so a command that is switched off keeps its text.
    m_cmd = m_cmdText->GetValue();
    EndModal(wxID_OK);
}

bool CAutoBracketDlg::ShowToolTips()
{
    return true;
}

wxBitmap CAutoBracketDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CAutoBracketDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
