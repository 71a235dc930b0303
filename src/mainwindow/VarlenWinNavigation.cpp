// Which downloaded image is shown; stepping, rename, delete, context menus.
#include "mainwindow/VarlenWin.h"

#include "dialogs/RenameImageDlg.h"
#include "image/ImagePreviewDlg.h"
#include "image/MyBitmapStatic.h"
#include "mainwindow/ContextMenus.h"
#include "photobooth/FullScreenDlg.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <cstdint>

namespace {

bool ListImageShown(const VarlenWin& window)
{
    return window.m_currentImage >= 0 && static_cast<size_t>(window.m_currentImage) < window.m_images.GetCount();
}

// Index of the entry with that path, -1 when none. Message boxes and dialogs
// let events run (an image arriving, another delete): an entry is found
// again by its path afterwards, never by a remembered index.
int IndexOfPath(const VarlenWin& window, const wxString& path)
{
    for (size_t i = 0; i < window.m_images.GetCount(); ++i)
    {
        if (window.m_images[i].m_path == path)
            return static_cast<int>(i);
    }
    return -1;
}

// "Image 2 of 5: <path> - <exposure>"; the path is appended, never a format.
void ShowCurrentImageStatus(VarlenWin& window)
{
    if (!window.m_statusBar || !ListImageShown(window))
        return;
    const CEosImage& image = window.m_images[window.m_currentImage];
    const wxString text = wxString::Format(_("Image %d of %d: "), window.m_currentImage + 1,
                                           static_cast<int>(window.m_images.GetCount())) +
                          image.m_path + " - " + window.m_exif.GetExposureSummary();
    window.m_statusBar->SetStatusText(text, 0);
}

}  // namespace

void VarlenWin::DisplayImage(int index)
{
    if (m_images.IsEmpty())
    {
        delete[] m_jpegData;
        m_jpegData = nullptr;
        m_jpegLength = 0;
        if (m_statusBar)
            m_statusBar->SetStatusText(wxString(), 0);
        DisplayBitMap(nullptr, nullptr, Histogram());
        // The full-screen window goes black with the list.
        if (m_fullScreenUp && m_fullScreenDlg)
            m_fullScreenDlg->DisplayJpeg();
        EnableDisable();
        return;
    }

    const int count = static_cast<int>(m_images.GetCount());
    if (index < 0)
        index = 0;
    if (index >= count)
        index = count - 1;

    unsigned long length = 0;
    unsigned char* bytes = m_images[index].GetJpeg(length);
    // A file gone or unreadable: the picture shown stays, silently.
    if (!bytes)
        return;
    if (length > UINT32_MAX)
    {
        delete[] bytes;
        return;
    }

    m_currentImage = index;
    delete[] m_jpegData;
    m_jpegData = bytes;
    m_jpegLength = static_cast<uint32_t>(length);
    m_exif = m_images[index];
    ShowCurrentImageStatus(*this);
    m_rotation = m_exif.m_rotation;

    if (m_fullScreenUp && m_fullScreenDlg)
        m_fullScreenDlg->DisplayJpeg();
    SizePreview();
    if (m_imagePreviewDlg && m_imagePreviewDlg->IsShown())
        m_imagePreviewDlg->Update(m_jpegData, m_jpegLength, m_rotation);
    EnableDisable();
}

wxString VarlenWin::GetCaption()
{
    if (!m_jpegData)
        return "Varlen for Mac";
    if (!ListImageShown(*this))
        return _("Preview");
    return wxString::Format(_("[%d of %d]: "), m_currentImage + 1, static_cast<int>(m_images.GetCount())) +
           wxFileName(m_images[m_currentImage].m_path).GetFullName();
}

void VarlenWin::OnPrevImageButtonClick(wxCommandEvent&)
{
    DisplayImage(m_currentImage - 1);
}

void VarlenWin::OnNextImageButtonClick(wxCommandEvent&)
{
    DisplayImage(m_currentImage + 1);
}

void VarlenWin::OnDeleteMenuClick(wxCommandEvent&)
{
    if (!ListImageShown(*this))
        return;
    const wxString path = m_images[m_currentImage].m_path;
    if (!wxFileExists(path))
        return;
    if (ReportError(_("Are you sure you wish to delete:\n") + path, wxYES_NO | wxICON_QUESTION) != wxYES)
        return;

    // The question ran a nested loop: the list and the current image may
    // have changed meanwhile. What was asked about is deleted, nothing else.
    const int index = IndexOfPath(*this, path);
    if (index < 0 || !wxFileExists(path))
        return;
    bool removed;
    {
        // The failure has a box of its own below, not a logged one too.
        wxLogNull quiet;
        removed = wxRemoveFile(path);
    }
    if (!removed)
    {
        ReportError(_("Error deleting") + path, wxOK | wxICON_ERROR);
        return;
    }

    const int current = m_currentImage;
    m_images.RemoveAt(static_cast<size_t>(index));
    if (index != current)
    {
        // Another image became current during the question: it stays.
        if (index < current)
            m_currentImage = current - 1;
        ShowCurrentImageStatus(*this);
        EnableDisable();
        return;
    }

    const unsigned char* deletedBytes = m_jpegData;
    DisplayImage(current - 1);
    // When the neighbour cannot be read, the deleted picture is still on
    // screen: it is no list image any more, so Rename and Delete must not
    // act on whichever entry now has its index.
    if (!m_images.IsEmpty() && m_jpegData == deletedBytes)
    {
        m_currentImage = -1;
        EnableDisable();
    }
}

void VarlenWin::OnDeleteMenuUpdate(wxUpdateUIEvent& event)
{
    event.Enable(ListImageShown(*this));
}

void VarlenWin::OnRenameMenuClick(wxCommandEvent&)
{
    if (!ListImageShown(*this))
        return;
    const wxString oldPath = m_images[m_currentImage].m_path;

    CRenameImageDlg dialog;
    dialog.m_path = oldPath;
    dialog.Create(this, ID_RENAME_IMAGE_DIALOG, _("Rename Image"), wxDefaultPosition, wxSize(400, 300),
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;

    // The dialog's loop let events run: the image is found again by its path.
    const int index = IndexOfPath(*this, oldPath);
    if (index < 0)
        return;
    // Refuses to replace a file, also one that appeared after the dialog's check.
    const wxString error = m_images[index].Rename(dialog.m_name);
    if (!error.empty())
    {
        wxMessageBox(error, "Varlen for Mac", wxOK | wxICON_ERROR);
        return;
    }
    if (index == m_currentImage)
    {
        m_exif = m_images[index];
        ShowCurrentImageStatus(*this);
    }
}

void VarlenWin::OnRenameMenuUpdate(wxUpdateUIEvent& event)
{
    event.Enable(ListImageShown(*this));
}

void VarlenWin::OnRightDown(wxMouseEvent& event)
{
    // A pop-up runs a loop of its own; a click queued meanwhile must not
    // delete the menu being shown.
    static bool showingMenu = false;
    if (showingMenu)
        return;
    wxWindow* clicked = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxMenu* menu = BuildContextMenuFor(*this, clicked);
    if (!menu)
        return;
    delete m_popupMenu;
    m_popupMenu = menu;
    const wxPoint position = ScreenToClient(clicked->ClientToScreen(event.GetPosition()));
    showingMenu = true;
    PopupMenu(menu, position);
    showingMenu = false;
}

void VarlenWin::OnMenuViewImageClick(wxCommandEvent&)
{
    if (!m_imagePreviewDlg)
        return;
    m_imagePreviewDlg->Update(m_jpegData, m_jpegLength, m_rotation);
    m_imagePreviewDlg->Show(true);
    m_imagePreviewDlg->Raise();
}

// Orientation: stamped into each new file by the download and read by the
// live view; nothing shown changes.
void VarlenWin::OnMenuLandscapeClick(wxCommandEvent&)
{
    m_orientationSetting = 0;
    PublishNamingSettings();
}

void VarlenWin::OnMenuLandscapeUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_orientationSetting == 0);
}

void VarlenWin::OnMenuPortrait90ccwClick(wxCommandEvent&)
{
    m_orientationSetting = 1;
    PublishNamingSettings();
}

void VarlenWin::OnMenuPortrait90ccwUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_orientationSetting == 1);
}

void VarlenWin::OnMenuPortrait90cwClick(wxCommandEvent&)
{
    m_orientationSetting = 2;
    PublishNamingSettings();
}

void VarlenWin::OnMenuPortrait90cwUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_orientationSetting == 2);
}

void VarlenWin::OnMenuInvertedClick(wxCommandEvent&)
{
    m_orientationSetting = 3;
    PublishNamingSettings();
}

void VarlenWin::OnMenuInvertedUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_orientationSetting == 3);
}

void VarlenWin::OnMenuUseOrientationSensorClick(wxCommandEvent&)
{
    m_orientationSetting = 4;
    PublishNamingSettings();
}

void VarlenWin::OnMenuUseOrientationSensorUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_orientationSetting == 4);
}
