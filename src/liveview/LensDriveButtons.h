#pragma once
// The row of lens-drive buttons, large step closer to large step further
// away, as the live-view window and the focus-stacking dialog both show it.
// The buttons carry the live-view window's ids; each window handles them.

class wxSizer;
class wxWindow;

void AddLensDriveButtons(wxWindow* parent, wxSizer* row);
