/*
 * Keeps one flag across successive save results, so a run of refusals yields a single box, and
 * builds that box's translated text.
 */
#include "mainwindow/UnsavedPictureNotice.h"

#include <wx/intl.h>

bool UnsavedPictureNotice::BoxFor(bool refused)
{
    if (!refused)
    {
        // A successful save rearms the box: refused, refused, saved, refused gives true, false,
        // false, true.
        m_boxShown = false;
        return false;
    }
    if (m_boxShown)
        return false;
    m_boxShown = true;
    return true;
}

wxString UnsavedPictureMessage(const wxString& refusedPath, const wxString& reason, const wxString& savedPath)
{
    wxString text = wxString::Format(_("The picture could not be saved as\n%s\n(%s)."), refusedPath, reason);
    if (savedPath.empty())
        text += "\n\n" + wxString(_("No other folder took it either: it is shown, but not saved."));
    else
        text += "\n\n" + wxString::Format(_("It was saved instead as\n%s"), savedPath);
    return text;
}
