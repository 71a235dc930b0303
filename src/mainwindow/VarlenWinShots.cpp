// One shot, from the release or preview command to the event that ends it.
#include "mainwindow/VarlenWin.h"

void VarlenWin::OnReleaseButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnPreviewButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnCameraAutofocus()
{
}

void VarlenWin::FinishedTakingPhoto()
{
}

void VarlenWin::OnDisplayImageEvent(CDisplayImageEvent&)
{
}

void VarlenWin::OnJobStatusEvent(wxCommandEvent&)
{
}

void VarlenWin::OnHWErrorEvent(wxCommandEvent&)
{
}

void VarlenWin::PrintPhotoBoothImages()
{
}

void VarlenWin::PrintPhotoBoothImagesThread()
{
}
