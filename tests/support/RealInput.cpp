#include "support/RealInput.h"

#include "support/GuiTestHarness.h"

#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

bool ActivateWindow(wxTopLevelWindow& window)
{
    if (!window.IsShown())
        return false;
    window.Raise();
    const wxPoint inside = window.GetScreenPosition() + window.GetClientAreaOrigin() + wxPoint(3, 3);
    wxUIActionSimulator pointer;
    pointer.MouseMove(inside);
    return WaitUntil([&] { return window.IsActive(); });
}

void PressKey(int key, int modifiers)
{
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
}

bool ClickWithMouse(wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    wxUIActionSimulator mouse;
    mouse.MouseMove(middle);
    if (!WaitUntil([&] { return wxGetMousePosition() == middle; }))
        return false;
    mouse.MouseClick();
    return true;
}

bool FocusIsInside(const wxWindow& window)
{
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == &window)
            return true;
    return false;
}
