/*
 * Sends pointer and key input through wxUIActionSimulator and tells where the focus is. Activating
 * and clicking wait, pumping events, until the pointer or window state has caught up; key presses
 * return at once.
 */
#include "support/RealInput.h"

#include "mainwindow/FocusKeeper.h"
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
    // The click lands wherever the pointer is, so it is held back until the move has taken effect.
    if (!WaitUntil([&] { return wxGetMousePosition() == middle; }))
        return false;
    mouse.MouseClick();
    return true;
}

namespace {

bool IsWithin(const wxWindow* control, const wxWindow& window)
{
    // Starts at the control itself, so the window counts as within itself; a null control gives
    // false.
    for (; control; control = control->GetParent())
        if (control == &window)
            return true;
    return false;
}

}  // namespace

bool FocusIsInside(const wxWindow& window)
{
    if (IsWithin(wxWindow::FindFocus(), window))
        return true;
    // A choice keeps the focus in an inner part wx never hears of: GTK's
    // own record of the active window's focus tells.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&window)));
    // GTK remembers a focus widget for inactive windows too, which does not have the keyboard.
    if (!top || !top->IsActive())
        return false;
    return IsWithin(FocusKeeper::FocusedControl(*top), window);
}
