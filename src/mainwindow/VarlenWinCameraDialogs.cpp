// The launchers of the camera settings, image settings and preferences
// dialogs.
#include "mainwindow/VarlenWin.h"

#include "camera/SequentialNumbering.h"
#include "dialogs/CameraSettingsDlg.h"
#include "dialogs/ImageSettingsDlg.h"
#include "dialogs/PreferencesDlg.h"
#include "dialogs/SettingsDialogLaunch.h"

// The dialog lives on the stack and is modal, so it cannot outlast this call or the window whose
// pointer it is given.
void VarlenWin::OnOwnerStringMenuClick(wxCommandEvent&)
{
    CCameraSettingsDlg dialog;
    CreateSettingsDialog(dialog, this, ID_CAMERA_SETTINGS_DIALOG, _("Camera Settings"));
    dialog.m_mainWindow = this;
    // The clock option is copied in here and copied back after OK; leaving with Cancel keeps the
    // window's own value.
    dialog.m_autoSyncClock = m_autoSyncCameraClock;
    // Owner name and clock have gone to the camera already.
    if (dialog.ShowModal() == wxID_OK)
        m_autoSyncCameraClock = dialog.m_autoSyncClock;
}

// wxWidgets sends this when it refreshes the menu, so the item greys and ungreys with
// m_cameraObject and no other code has to track it.
void VarlenWin::OnOwnerStringMenuUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_cameraObject != nullptr);
}

void VarlenWin::OnImageSettingsMenuClick(wxCommandEvent&)
{
    // The dialog acts on the camera directly: nothing goes in or out.
    CImageSettingsDlg dialog;
    CreateSettingsDialog(dialog, this, ID_IMAGE_SETTINGS_DIALOG, _("Image Settings"));
    dialog.ShowModal();
}

void VarlenWin::OnImageSettingsMenuUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_cameraObject != nullptr);
}

// Works on copies: the settings go into the dialog, are edited there, and come back in one block
// after OK. A new preference needs a line in both blocks, or it will open with the wrong value or
// lose the edit.
void VarlenWin::OnPreferencesClick(wxCommandEvent&)
{
    CPreferencesDlg dialog;
    dialog.m_year = m_dateFolderYear;
    dialog.m_month = m_dateFolderMonth;
    dialog.m_day = m_dateFolderDay;
    dialog.m_flattenDate = m_flattenDate;
    dialog.m_filenamePrefix = m_filenamePrefix;
    dialog.m_prefixWithComment = m_prefixWithComment;
    // This one is a global and not a member of the window, so it is carried across beside the
    // members.
    dialog.m_sequentialNumbering = gs_sequentialFileNumbering;
    dialog.m_appendLetterDuringAEB = m_appendLetterDuringAEB;
    dialog.m_directory = m_downloadDirectory;
    dialog.m_useSmallJpegForPreviews = m_useSmallJpegForPreviews;
    CreateSettingsDialog(dialog, this, ID_PREFERENCES_DIALOG, _("Varlen Preferences"));
    // Leaving here skips both the copying back and the publishing, so cancelled edits vanish with
    // the local dialog.
    if (dialog.ShowModal() != wxID_OK)
        return;

    m_dateFolderYear = dialog.m_year;
    m_dateFolderMonth = dialog.m_month;
    m_dateFolderDay = dialog.m_day;
    m_flattenDate = dialog.m_flattenDate;
    m_filenamePrefix = dialog.m_filenamePrefix;
    m_prefixWithComment = dialog.m_prefixWithComment;
    gs_sequentialFileNumbering = dialog.m_sequentialNumbering;
    m_appendLetterDuringAEB = dialog.m_appendLetterDuringAEB;
    m_downloadDirectory = dialog.m_directory;
    m_useSmallJpegForPreviews = dialog.m_useSmallJpegForPreviews;
    // The camera's thread names downloads from the published copy only.
    PublishNamingSettings();
}
