#pragma once
// What the settings launchers share: where and how their dialogs open, and
// taking an edit back while noting whether it changed anything, so that a
// window redraws only then.

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

const long kSettingsDialogStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Creates the dialog at the toolkit's chosen place, at its laid-out size.
template <class Dialog>
void CreateSettingsDialog(Dialog& dialog, wxWindow* parent, wxWindowID id, const wxString& title)
{
    dialog.Create(parent, id, title, wxDefaultPosition, wxSize(400, 300), kSettingsDialogStyle);
}

// Stores the edited value; true where it differs from the one held.
template <typename T>
bool StoreEdited(T& held, const T& edited)
{
    if (held == edited)
        return false;
    held = edited;
    return true;
}
