// The photobooth commands, which no menu reaches. The 100 ms tick lives in
// VarlenWinTimer.cpp.
#include "mainwindow/VarlenWin.h"

void VarlenWin::OnPhotoboothSetupMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnPhotoboothShotClick(wxCommandEvent&)
{
}

void VarlenWin::OnFullscreenPhotoboothModeClick(wxCommandEvent&)
{
}
