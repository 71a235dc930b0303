// Stand-ins until the preferences store lands.
#include "mainwindow/VarlenWin.h"

void VarlenWin::LoadPreferences(wxConfigBase&)
{
}

void VarlenWin::SavePreferences(wxConfigBase&)
{
}
