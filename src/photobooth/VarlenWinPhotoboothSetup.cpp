// The photobooth settings command: the dialog edits a copy of the record,
// written back only on OK.
#include "mainwindow/VarlenWin.h"

#include "dialogs/SettingsDialogLaunch.h"
#include "photobooth/PhotoboothSettingsDlg.h"

void VarlenWin::OnPhotoboothSetupMenuClick(wxCommandEvent&)
{
    CPhotoboothSettingsDlg dialog;
    dialog.SetSettings(m_photobooth);
    CreateSettingsDialog(dialog, this, ID_PHOTOBOOTH_SETTINGS_DIALOG, _("Photobooth Settings"));
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetSettings(m_photobooth);
}
