// The main window's side of the download naming: its settings as the
// naming code's inputs, and the snapshot the camera's thread names with.
#include "mainwindow/VarlenWin.h"

#include "camera/CameraDownload.h"
#include "camera/DownloadFolder.h"
#include "camera/FileNaming.h"
#include "camera/NamingSettings.h"
#include "camera/SequentialNumbering.h"

wxString VarlenWin::DownloadDirectory(wxString base, bool year, bool month, bool day, bool flatten)
{
    return ::DownloadDirectory(base, year, month, day, flatten);
}

wxString VarlenWin::DownloadDirectory()
{
    return ::DownloadDirectory(m_downloadDirectory, m_dateFolderYear, m_dateFolderMonth,
                               m_dateFolderDay, m_flattenDate);
}

wxString VarlenWin::FilenamePrefix()
{
    return ::FilenamePrefix(m_filenamePrefix, m_prefixWithComment, GetComment());
}

void VarlenWin::PublishNamingSettings()
{
    NamingSettings settings;
    settings.directory = m_downloadDirectory;
    settings.dateFolderYear = m_dateFolderYear;
    settings.dateFolderMonth = m_dateFolderMonth;
    settings.dateFolderDay = m_dateFolderDay;
    settings.flattenDate = m_flattenDate;
    settings.filenamePrefix = m_filenamePrefix;
    settings.prefixWithComment = m_prefixWithComment;
    settings.comment = GetComment();
    settings.sequentialFileNumbering = gs_sequentialFileNumbering;
    settings.autoBracket = m_autoBracket;
    settings.appendLetterDuringAEB = m_appendLetterDuringAEB;
    settings.autoBracketShot = m_autoBracketShot;
    DownloadNamingSettings().Set(settings);
    // Pictures from the body's own shutter button come at any time: the
    // orientation must be current, not only at a release.
    SetDownloadOrientation(m_orientationSetting);
}
