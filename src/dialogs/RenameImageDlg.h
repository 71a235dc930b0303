#pragma once
// The Rename Image dialog: offers the file name of the image shown for
// editing and hands back the new full path. It renames nothing itself: the
// main window moves the file afterwards, without ever replacing one.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

class wxStaticText;
class wxTextCtrl;

#define SYMBOL_CRENAMEIMAGEDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CRENAMEIMAGEDLG_TITLE _("Rename Image")
#define SYMBOL_CRENAMEIMAGEDLG_IDNAME 10146
#define SYMBOL_CRENAMEIMAGEDLG_SIZE wxSize(400, 300)
#define SYMBOL_CRENAMEIMAGEDLG_POSITION wxDefaultPosition

// Why a typed name is refused, or None when it is taken.
enum class RenameRefusal
{
    None,
    Empty,
    ContainsSlash,
    ExtensionChanged,
    AlreadyExists,
};

// The checks of a typed file name for a file in `folder` (no closing "/")
// with the extension `extension` (no dot). On None, *newPath is the new full
// path, the extension completed when the name had none. The existence check
// is only a courtesy: a file may still appear before the rename, which
// therefore must refuse to replace one itself.
RenameRefusal CheckNewImageName(const wxString& folder, const wxString& extension, const wxString& typedName,
                                wxString* newPath);
// The message shown for a refusal ("" for None).
wxString RenameRefusalMessage(RenameRefusal refusal);

class CRenameImageDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CRenameImageDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_RENAME_TEXTCTRL = 10147,
        ID_RENAME_LABEL = 10148,
    };

    CRenameImageDlg();
    CRenameImageDlg(wxWindow* parent, wxWindowID id = SYMBOL_CRENAMEIMAGEDLG_IDNAME,
                    const wxString& caption = SYMBOL_CRENAMEIMAGEDLG_TITLE,
                    const wxPoint& pos = SYMBOL_CRENAMEIMAGEDLG_POSITION,
                    const wxSize& size = SYMBOL_CRENAMEIMAGEDLG_SIZE, long style = SYMBOL_CRENAMEIMAGEDLG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CRENAMEIMAGEDLG_IDNAME,
                const wxString& caption = SYMBOL_CRENAMEIMAGEDLG_TITLE,
                const wxPoint& pos = SYMBOL_CRENAMEIMAGEDLG_POSITION,
                const wxSize& size = SYMBOL_CRENAMEIMAGEDLG_SIZE, long style = SYMBOL_CRENAMEIMAGEDLG_STYLE);

    void Init();
    void CreateControls();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // Runs the OK button's checks on the field's text: true when the name is
    // taken (m_name then holds the new full path); otherwise the refusal's
    // message box has been shown and the dialog stays as it was.
    bool AcceptTypedName();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxStaticText* m_renameLabel;
    wxTextCtrl* m_nameText;
    wxString m_path;       // in: the image's full path
    wxString m_name;       // the name being edited; after OK, the new full path
    wxString m_folder;     // folder of m_path, no closing "/"
    wxString m_extension;  // extension of m_path, no dot
};
