#pragma once
// The about box: the page the main window builds, and a Close button. A
// clicked link opens in the desktop's browser, never inside the box.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

class wxHtmlWindow;
class wxHtmlLinkEvent;

#define SYMBOL_ABOUTVARLEN_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_ABOUTVARLEN_TITLE _("About Varlen")
#define SYMBOL_ABOUTVARLEN_IDNAME 10202
#define SYMBOL_ABOUTVARLEN_SIZE wxSize(400, 300)
#define SYMBOL_ABOUTVARLEN_POSITION wxDefaultPosition

class AboutVarlen : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(AboutVarlen);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ABOUT_HTML_WINDOW = 10203,
    };

    AboutVarlen();
    AboutVarlen(wxWindow* parent, wxWindowID id = SYMBOL_ABOUTVARLEN_IDNAME,
                const wxString& caption = SYMBOL_ABOUTVARLEN_TITLE, const wxPoint& pos = SYMBOL_ABOUTVARLEN_POSITION,
                const wxSize& size = SYMBOL_ABOUTVARLEN_SIZE, long style = SYMBOL_ABOUTVARLEN_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_ABOUTVARLEN_IDNAME,
                const wxString& caption = SYMBOL_ABOUTVARLEN_TITLE, const wxPoint& pos = SYMBOL_ABOUTVARLEN_POSITION,
                const wxSize& size = SYMBOL_ABOUTVARLEN_SIZE, long style = SYMBOL_ABOUTVARLEN_STYLE);

    void Init();
    void CreateControls();

    void OnLinkClicked(wxHtmlLinkEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxHtmlWindow* m_htmlWindow;  // the creator loads the page into it
};
