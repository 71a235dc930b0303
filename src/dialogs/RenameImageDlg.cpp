#include "dialogs/RenameImageDlg.h"

#include "dialogs/OkCancelButtons.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

RenameRefusal CheckNewImageName(const wxString& folder, const wxString& extension, const wxString& typedName,
                                wxString* newPath)
{
    // An empty name would make a hidden file of a dot and the extension.
    if (typedName.empty())
        return RenameRefusal::Empty;
    if (typedName.Find('/') != wxNOT_FOUND)
        return RenameRefusal::ContainsSlash;

    wxString typedFolder, baseName, typedExtension;
    wxFileName::SplitPath(folder + "/" + typedName, &typedFolder, &baseName, &typedExtension, wxPATH_NATIVE);
    const bool hasExtension = !typedExtension.empty();
    // Case is ignored, so "a.JPG" passes for "jpg" and keeps its capitals. Whatever follows the
    // last dot counts as an extension: "trip.2" is refused for a jpg file.
    if (hasExtension && typedExtension.CmpNoCase(extension) != 0)
        return RenameRefusal::ExtensionChanged;

    wxString name = typedName;
    // Built from baseName, not typedName, so that a closing dot is not doubled: "trip." with "jpg"
    // gives "trip.jpg".
    if (!hasExtension)
        name = baseName + _(".") + extension;
    const wxString path = folder + _("/") + name;
    // The image's own unchanged name ends up here too, as its file is still on disk. Folders
    // count, since they would also block the rename.
    if (wxFileExists(path) || wxDirExists(path))
        return RenameRefusal::AlreadyExists;
    if (newPath)
        *newPath = path;
    return RenameRefusal::None;
}

wxString RenameRefusalMessage(RenameRefusal refusal)
{
    switch (refusal)
    {
    case RenameRefusal::Empty:
        return _("Please enter a file name");
    case RenameRefusal::ContainsSlash:
        return _("Filename must not contain / characters");
    case RenameRefusal::ExtensionChanged:
        return _("The file extension must not be changed");
    case RenameRefusal::AlreadyExists:
        return _("Cannot rename file. A file of the same name already exists");
    case RenameRefusal::None:
        break;
    }
    return wxString();
}

wxIMPLEMENT_DYNAMIC_CLASS(CRenameImageDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CRenameImageDlg, wxDialog)
    EVT_INIT_DIALOG(CRenameImageDlg::OnInitDialog)
    EVT_BUTTON(wxID_OK, CRenameImageDlg::OnOkClick)
wxEND_EVENT_TABLE()

CRenameImageDlg::CRenameImageDlg()
{
    Init();
}

CRenameImageDlg::CRenameImageDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // Has to come before Create, which stores the control pointers that Init sets to null.
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CRenameImageDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CRenameImageDlg::Init()
{
    m_renameLabel = nullptr;
    m_nameText = nullptr;
}

void CRenameImageDlg::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    m_renameLabel = new wxStaticText(this, ID_RENAME_LABEL, _("Rename to:"));
    topSizer->Add(m_renameLabel, 0, wxALIGN_LEFT | wxALL, 5);

    m_nameText = new wxTextCtrl(this, ID_RENAME_TEXTCTRL, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0);
    topSizer->Add(m_nameText, 0, wxEXPAND | wxALL, 5);

    topSizer->Add(OkCancelButtons(this), 0, wxALIGN_RIGHT | wxALL, 5);
}

void CRenameImageDlg::OnInitDialog(wxInitDialogEvent& event)
{
    wxString baseName;
    wxFileName::SplitPath(m_path, &m_folder, &baseName, &m_extension, wxPATH_NATIVE);
    m_name = baseName + _(".") + m_extension;
    if (m_renameLabel)
        m_renameLabel->SetLabel(_("Rename '") + m_name + _("' to:"));
    if (m_nameText)
        m_nameText->SetValue(m_name);
    // The default handling still transfers data to the controls.
    event.Skip();
}

bool CRenameImageDlg::AcceptTypedName()
{
    if (m_nameText)
        m_name = m_nameText->GetValue();
    wxString newPath;
    const RenameRefusal refusal = CheckNewImageName(m_folder, m_extension, m_name, &newPath);
    if (refusal != RenameRefusal::None)
    {
        // m_name holds the refused text here, but the field is untouched, so the user can correct
        // it and press OK again.
        wxMessageBox(RenameRefusalMessage(refusal), "Varlen for Mac", wxOK | wxICON_ERROR);
        return false;
    }
    m_name = newPath;
    return true;
}

// The event is not skipped, so wxDialog's own OK handling does not run and a refused name leaves
// the dialog open.
void CRenameImageDlg::OnOkClick(wxCommandEvent&)
{
    if (AcceptTypedName())
        EndModal(wxID_OK);
}

bool CRenameImageDlg::ShowToolTips()
{
    return true;
}

wxBitmap CRenameImageDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CRenameImageDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
