/*
 * Creates spin controls that start at the given value and, in LabelledSpin, puts one after its
 * label in the caller's row sizer. The parent window owns the controls; the returned pointer is
 * for further setup.
 */
#include "dialogs/LabelledSpin.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/string.h>

wxSpinCtrl* NewSpin(wxWindow* parent, int id, int min, int max, int initial)
{
    return new wxSpinCtrl(parent, id, wxString::Format("%d", initial), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, min, max, initial);
}

wxSpinCtrl* LabelledSpin(wxWindow* parent, wxSizer* row, const wxString& label, int id, int min, int max,
                         int initial)
{
    row->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxSpinCtrl* spin = NewSpin(parent, id, min, max, initial);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return spin;
}
