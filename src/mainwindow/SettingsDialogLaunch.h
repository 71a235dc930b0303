#pragma once
// What the main window's settings launchers share: the style their dialogs
// open with, and taking an edit back while noting whether it changed
// anything, so the preview is redrawn only then.

#include <wx/defs.h>

const long kSettingsDialogStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Stores the edited value; true where it differs from the one held.
template <typename T>
bool StoreEdited(T& held, const T& edited)
{
    if (held == edited)
        return false;
    held = edited;
    return true;
}
