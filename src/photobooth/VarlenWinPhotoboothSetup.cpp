// The photobooth settings command: the dialog edits a copy of the record,
// written back only on OK.
#include "mainwindow/VarlenWin.h"

#include "photobooth/PhotoboothSettingsDlg.h"

void VarlenWin::OnPhotoboothSetupMenuClick(wxCommandEvent&)
{
    CPhotoboothSettingsDlg dialog;
    dialog.SetSettings(m_photobooth);
    dialog.Create(this, ID_PHOTOBOOTH_SETTINGS_DIALOG, _("Photobooth Settings"), wxDefaultPosition,
                  wxSize(400, 300), SYMBOL_CPHOTOBOOTHSETTINGSDLG_STYLE);
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetSettings(m_photobooth);
}
