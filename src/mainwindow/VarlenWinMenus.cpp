// Menu commands and the launchers of the modal windows.
#include "mainwindow/VarlenWin.h"

#include "app/OpenInBrowser.h"
#include "camera/Camera.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/WebAddresses.h"

#include <wx/menu.h>

wxString VarlenWin::GetComment() const
{
    std::lock_guard<std::mutex> lock(m_commentMutex);
    // A deep copy: wxString shares its buffer, and the copy crosses threads.
    return wxString(m_comment.wc_str());
}

void VarlenWin::SaveTo(int storeImage)
{
    m_storeImage = storeImage;
    EnableDisable();
    // Without a camera the choice is applied when one connects.
    if (m_cameraObject)
        m_cameraObject->StoreOnCF(m_storeImage);
    ShowStoreImageChecks();
}

void VarlenWin::ShowStoreImageChecks()
{
    const struct
    {
        int id;
        int storeImage;
    } items[] = {{ID_SAVE_TO_PC_MENU, 1}, {ID_SAVE_TO_CAMERA_PC_MENU, 3}, {ID_SAVE_TO_CAMERA_MENU, 2}};
    wxMenuBar* menuBar = GetMenuBar();
    if (!menuBar)
        return;
    for (const auto& item : items)
        if (wxMenuItem* menuItem = menuBar->FindItem(item.id))
            menuItem->Check(m_storeImage == item.storeImage);
}

void VarlenWin::OnSaveToPcMenuClick(wxCommandEvent&)
{
    SaveTo(1);
}

void VarlenWin::OnSaveToPcMenuUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_storeImage == 1);
}

void VarlenWin::OnSaveToCameraPcMenuClick(wxCommandEvent&)
{
    SaveTo(3);
}

void VarlenWin::OnSaveToCameraPcMenuUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_storeImage == 3);
}

void VarlenWin::OnSaveToCameraMenuClick(wxCommandEvent&)
{
    SaveTo(2);
}

void VarlenWin::OnSaveToCameraMenuUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_storeImage == 2);
}

void VarlenWin::OnAutoReconnectMenuClick(wxCommandEvent&)
{
    m_autoReconnect = !m_autoReconnect;
}

void VarlenWin::OnAutoReconnectMenuUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_autoReconnect);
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
    // The viewer may not have read the book yet when the command comes
    // before the first idle moment after start-up.
    OpenHelpBook();
    m_helpController.DisplayContents();
}

void VarlenWin::OnHelpWebsiteMenuitemClick(wxCommandEvent&)
{
    // Nothing to report when no browser starts.
    OpenInBrowser(kMakerWebSite);
}

void VarlenWin::OnHelpUpdatesMenuitemClick(wxCommandEvent&)
{
    OpenInBrowser(UpdateCheckAddress(BuildDateText(__DATE__)));
}

void VarlenWin::OnTimeLapseMenuUpdate(wxUpdateUIEvent& event)
{
    // Passed on unchanged.
    event.Skip();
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
