#pragma once
// Keys and clicks through the X server, as a user gives them. GTK hands a
// key only to the widget that has the focus, so only input of this kind
// shows whether a key reaches the program; a handler called directly or a
// made-up key event shows the decision alone.

#include <wx/defs.h>

class wxTopLevelWindow;
class wxWindow;

// Makes the window the active one, as a window manager does for a window
// it has just shown. The bare X server of the tests gives the keyboard to
// the window under the pointer, so the pointer moves onto the window (just
// inside its top left corner, clear of its buttons); true once GTK has made
// it active. The focus is left wherever the window puts it.
bool ActivateWindow(wxTopLevelWindow& window);

// Presses and releases the key with the modifiers (wxMOD_CONTROL, ...)
// through the X server. The events it causes arrive later: wait for their
// effect with WaitUntil.
void PressKey(int key, int modifiers = wxMOD_NONE);

// Moves the pointer onto the middle of the window and clicks it; true
// once the pointer was there and the click was sent.
bool ClickWithMouse(wxWindow& window);

// True when the keyboard focus is on `window` or inside it, as wx reports it
// or, in the active window, as GTK records it (a choice's focus wx misses).
bool FocusIsInside(const wxWindow& window);
