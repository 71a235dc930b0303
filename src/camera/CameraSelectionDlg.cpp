/*
 * Builds a modal prompt with a list of cameras above OK and Cancel buttons. Both constructors
 * clear the list pointer; the one with arguments goes on to Create, which makes the window first
 * and then its controls. The list is created empty, so entries can be added only after Create has
 * run.
 */
#include "camera/CameraSelectionDlg.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CCameraSelectionDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CCameraSelectionDlg, wxDialog)
    EVT_BUTTON(wxID_OK, CCameraSelectionDlg::OnOkClick)
wxEND_EVENT_TABLE()

CCameraSelectionDlg::CCameraSelectionDlg()
{
    // No window exists yet: Create must follow before the dialog can be shown.
    Init();
}

CCameraSelectionDlg::CCameraSelectionDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CCameraSelectionDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    // Command events not handled here stop at the dialog instead of travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    // Fits the dialog to its controls and makes that its minimum size, so it must follow
    // CreateControls; centring comes last because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CCameraSelectionDlg::Init()
{
    m_cameraChoice = nullptr;
}

void CCameraSelectionDlg::CreateControls()
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    // The dialog owns the sizer from here, and the controls as their parent, so nothing is deleted
    // by hand.
    SetSizer(column);

    wxStaticText* prompt = new wxStaticText(
        this, wxID_STATIC, _("Please select the camera to connect to from the list below:"));
    column->Add(prompt, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_cameraChoice = new wxChoice(this, ID_CAMERA_CHOICE);
    column->Add(m_cameraChoice, 0, wxGROW | wxALL, 5);

    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    // OK is the default button, as in the program's other dialogs: Return takes the camera selected.
    wxButton* ok = new wxButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Arranges the added buttons in the platform's order, so it must come after the last
    // AddButton.
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void CCameraSelectionDlg::OnOkClick(wxCommandEvent& event)
{
    // The default OK handling ends the modal run.
    event.Skip();
}

wxBitmap CCameraSelectionDlg::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon CCameraSelectionDlg::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

bool CCameraSelectionDlg::ShowToolTips()
{
    return true;
}
