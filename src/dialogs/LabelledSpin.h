#pragma once
// Spin controls as the settings dialogs lay them out: showing their initial
// value, or behind a label in a row.

class wxSizer;
class wxSpinCtrl;
class wxString;
class wxWindow;

wxSpinCtrl* NewSpin(wxWindow* parent, int id, int min, int max, int initial);

// The label and then its spin, both centred in the row.
wxSpinCtrl* LabelledSpin(wxWindow* parent, wxSizer* row, const wxString& label, int id, int min, int max,
                         int initial);
