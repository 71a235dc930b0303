/*
 * Lays out a dialog with a highlight method, a threshold and a flashing switch, and leaves the
 * moving of values to wxWidgets validators. Create makes the window first and then its controls,
 * each of which ends up tied to a field of the dialog. The validators fill the controls when the
 * dialog is initialised and write the fields back when OK is accepted, so a caller sets the fields
 * before showing it and reads them after OK.
 */
#include "dialogs/HighlightSettings.h"

#include "dialogs/LabelledSpin.h"
#include "dialogs/OkCancelButtons.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHighlightSettings, wxDialog);

wxBEGIN_EVENT_TABLE(CHighlightSettings, wxDialog)
wxEND_EVENT_TABLE()

CHighlightSettings::CHighlightSettings()
{
    Init();
}

CHighlightSettings::CHighlightSettings(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CHighlightSettings::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // Command events from the controls stop at the dialog instead of climbing to the parent
    // window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    // Fits the window to its contents and makes that its smallest size, so the size passed in
    // gives way to the sizer's.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CHighlightSettings::Init()
{
}

void CHighlightSettings::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    wxBoxSizer* methodRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(methodRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    methodRow->Add(new wxStaticText(this, wxID_STATIC, _("Highlight method:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   5);
    wxArrayString methods;
    methods.Add(_("Luminosity"));
    methods.Add(_("RGB value"));
    wxChoice* method = new wxChoice(this, ID_HIGHLIGHT_METHOD_CHOICE, wxDefaultPosition, wxDefaultSize, methods);
    methodRow->Add(method, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* thresholdRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(thresholdRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The 250 lasts only until initialisation, when the validator set below replaces it with
    // m_highlightThreshold.
    wxSpinCtrl* threshold =
        LabelledSpin(this, thresholdRow, _("Threshold (50 to 255):"), ID_HIGHLIGHT_THRESHOLD_SPINCTRL, 50, 255, 250);

    wxCheckBox* blink = new wxCheckBox(this, ID_DISPLAY_HIGHLIGHTS_CHECKBOX, _("Display flashing highlights"));
    blink->SetValue(false);
    topSizer->Add(blink, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    topSizer->Add(OkCancelButtons(this), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // SetValidator keeps a copy of each temporary, and the copy holds the field's address, so
    // transfers act on the dialog's own fields.
    method->SetValidator(wxGenericValidator(&m_highlightMethod));
    threshold->SetValidator(wxGenericValidator(&m_highlightThreshold));
    blink->SetValidator(wxGenericValidator(&m_highlightBlink));
}

bool CHighlightSettings::ShowToolTips()
{
    return true;
}

wxBitmap CHighlightSettings::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CHighlightSettings::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
