// Which downloaded image is shown; stepping, rename, delete, context menus.
#include "mainwindow/VarlenWin.h"

void VarlenWin::DisplayImage(int)
{
}

wxString VarlenWin::GetCaption()
{
    return wxString();
}

void VarlenWin::OnPrevImageButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnNextImageButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnDeleteMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnDeleteMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnRenameMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnRenameMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnRightDown(wxMouseEvent&)
{
}

void VarlenWin::OnMenuViewImageClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuLandscapeClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuLandscapeUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuPortrait90ccwClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuPortrait90ccwUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuPortrait90cwClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuPortrait90cwUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuInvertedClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuInvertedUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuUseOrientationSensorClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuUseOrientationSensorUpdate(wxUpdateUIEvent&)
{
}
