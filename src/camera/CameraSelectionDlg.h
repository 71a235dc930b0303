/*
 * Declares a wxDialog that can be made in one step or, as wxWidgets' dynamic creation needs,
 * default-constructed first and given its window by Create later.
 */
#pragma once
// Asks which camera to connect to when several are attached.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxChoice;

class CCameraSelectionDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CCameraSelectionDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CAMERA_SELECTION_DIALOG = 10217,
        ID_CAMERA_CHOICE = 10218
    };

    CCameraSelectionDlg();
    CCameraSelectionDlg(wxWindow* parent, wxWindowID id = ID_CAMERA_SELECTION_DIALOG,
                        const wxString& caption = _("Camera Selection"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                     wxTAB_TRAVERSAL);

    // Second step after the default constructor; the longer constructor already calls it, so it
    // must not be called again there.
    bool Create(wxWindow* parent, wxWindowID id = ID_CAMERA_SELECTION_DIALOG,
                const wxString& caption = _("Camera Selection"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    void OnOkClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    // Null until Create has run. The control is a child window and is destroyed with the dialog,
    // so read the selection before that.
    wxChoice* m_cameraChoice;
};
