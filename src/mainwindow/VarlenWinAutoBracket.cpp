// Auto-bracketing: planning a series, advancing it, its settings dialog.
#include "mainwindow/VarlenWin.h"

void VarlenWin::CalculateAutoBracketValues()
{
}

void VarlenWin::TakeNextAutoBracketShot(const wxString&)
{
}

void VarlenWin::ExecuteAutoBracketCmd(int)
{
}

void VarlenWin::OnAutoBracketCheckboxClick(wxCommandEvent&)
{
}

void VarlenWin::OnAutoBracketSettingsButtonClick(wxCommandEvent&)
{
}
