// The camera settings panel: filling the choices from the camera, writing
// the user's choice back, enabling controls by connection and model.
#include "mainwindow/VarlenWin.h"

void VarlenWin::UpdateSettings(int)
{
}

void VarlenWin::EnableDisable()
{
}

void VarlenWin::OnUpdateSettingsEvent(wxCommandEvent&)
{
}

void VarlenWin::OnTvChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnAvChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnExposureModeChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnIsoChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnExposureCompChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnFlashExpCompChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnSizeQualityChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnWhiteBalanceChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnColorTempChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnMeteringModeChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnDriveModeChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnAfModeChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnPictureStyleChoiceSelected(wxCommandEvent&)
{
}

void VarlenWin::OnMainviewToggleLcdDisplay(wxCommandEvent&)
{
}
