// The 100 ms tick (highlight flashing, reconnection, photobooth countdown)
// and the photobooth commands, which no menu reaches.
#include "mainwindow/VarlenWin.h"

void VarlenWin::OnTimer(wxTimerEvent&)
{
}

void VarlenWin::OnPhotoboothSetupMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnPhotoboothShotClick(wxCommandEvent&)
{
}

void VarlenWin::OnFullscreenPhotoboothModeClick(wxCommandEvent&)
{
}
