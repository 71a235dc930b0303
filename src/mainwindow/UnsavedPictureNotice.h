#pragma once
// What the photographer is told when the download folder refuses a picture
// and it went to a fallback folder (or nowhere). Plain code: the main window
// asks it for each saved picture.

#include <wx/string.h>

// The first refusal after a picture was saved where it was meant to go gets
// a message box; the refusals after it (the rest of a series meeting the
// same full or read-only disk) show only in the status line.
class UnsavedPictureNotice
{
public:
    // For each picture the download tried to save: true when this one
    // gets a box.
    bool BoxFor(bool refused);

private:
    bool m_boxShown = false;
};

// The box's text: where the picture was meant to go, the system's reason,
// and where it went ("" = nowhere).
wxString UnsavedPictureMessage(const wxString& refusedPath, const wxString& reason, const wxString& savedPath);
