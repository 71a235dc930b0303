#include "dialogs/SharpeningDlg.h"

#include "dialogs/LabelledSpin.h"
#include "dialogs/OkCancelButtons.h"
#include "dialogs/SharpeningAmount.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSharpeningDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CSharpeningDlg, wxDialog)
wxEND_EVENT_TABLE()

CSharpeningDlg::CSharpeningDlg()
{
}

CSharpeningDlg::CSharpeningDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool CSharpeningDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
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

void CSharpeningDlg::Init()
{
}

void CSharpeningDlg::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    wxBoxSizer* amountRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(amountRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxSpinCtrl* amount = LabelledSpin(this, amountRow, _("Sharpening amount (0 to 95, default=75):"),
                                      ID_SHARPENING_AMOUNT_SPINCTRL, kSharpeningAmountMin, kSharpeningAmountMax, 75);

    wxCheckBox* enable = new wxCheckBox(this, ID_ENABLE_SHARPENING_CHECKBOX, _("Enable sharpening"));
    // Only a starting state: the validator set below overwrites it with m_sharpen when the dialog
    // is shown.
    enable->SetValue(false);
    topSizer->Add(enable, 0, wxALIGN_LEFT | wxALL, 5);

    topSizer->Add(OkCancelButtons(this), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // SetValidator keeps a clone, so the temporary may go, but the clone still points at this
    // dialog's field.
    amount->SetValidator(SharpeningAmountValidator(&m_sharpenAmount));
    enable->SetValidator(wxGenericValidator(&m_sharpen));
}

bool CSharpeningDlg::ShowToolTips()
{
    return true;
}

wxBitmap CSharpeningDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CSharpeningDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
