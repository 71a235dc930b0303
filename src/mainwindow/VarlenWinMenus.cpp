// Menu commands and the launchers of the modal windows.
#include "mainwindow/VarlenWin.h"

#include "liveview/EvfDialog.h"

wxString VarlenWin::GetComment() const
{
    std::lock_guard<std::mutex> lock(m_commentMutex);
    // A deep copy: wxString shares its buffer, and the copy crosses threads.
    return wxString(m_comment.wc_str());
}

void VarlenWin::OnSaveToPcMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnSaveToPcMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnSaveToCameraPcMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnSaveToCameraPcMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnSaveToCameraMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnSaveToCameraMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnAutoReconnectMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnAutoReconnectMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnCommentTextctrlTextUpdated(wxCommandEvent& event)
{
    {
        std::lock_guard<std::mutex> lock(m_commentMutex);
        m_comment = wxString(event.GetString().wc_str());
    }
    PublishNamingSettings();
}

void VarlenWin::OnHelpContentsMenuitemClick(wxCommandEvent&)
{
}

void VarlenWin::OnHelpWebsiteMenuitemClick(wxCommandEvent&)
{
}

void VarlenWin::OnHelpUpdatesMenuitemClick(wxCommandEvent&)
{
}

void VarlenWin::OnImageSettingsMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnImageSettingsMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnOwnerStringMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnOwnerStringMenuUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnPreferencesClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuSharpeningSettingsClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuHighlightSettingsClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuGridSettingsClick(wxCommandEvent&)
{
}

void VarlenWin::OnTimeLapseMenuClick(wxCommandEvent&)
{
}

void VarlenWin::OnTimeLapseMenuUpdate(wxUpdateUIEvent& event)
{
    // Passed on unchanged.
    event.Skip();
}

void VarlenWin::OnAboutClick(wxCommandEvent&)
{
}

void VarlenWin::OnPrintSetupMenuClick(wxCommandEvent& event)
{
    // Passed on unchanged.
    event.Skip();
}

void VarlenWin::OnMenuEditImageClick(wxCommandEvent& event)
{
    // Passed on unchanged.
    event.Skip();
}

void VarlenWin::OnDownloadProgressEvent(wxCommandEvent&)
{
}

bool VarlenWin::IsFocusStacking() const
{
    return m_evfDlg && m_evfDlg->IsFocusStacking();
}
