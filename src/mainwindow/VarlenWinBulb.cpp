// Bulb exposures from the computer and the on-screen shutter button.
#include "mainwindow/VarlenWin.h"

void VarlenWin::OnBulbTimeEvent(wxCommandEvent&)
{
}

bool VarlenWin::Shutter(unsigned long)
{
    return false;
}

void VarlenWin::OnMouse(wxMouseEvent&)
{
}

void VarlenWin::OnMotion(wxMouseEvent&)
{
}
