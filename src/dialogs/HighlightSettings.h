/*
 * Declares a dialog that can be built in one step, with the full constructor, or in two, with the
 * default constructor followed by Create. Its three data fields carry the settings in and out, and
 * the validators set up in CreateControls hold their addresses.
 */
#pragma once
// The flashing-highlight settings: the test that picks a highlight pixel,
// its threshold, and whether highlights flash. The main window copies its
// settings in and takes them back on OK.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

#define SYMBOL_CHIGHLIGHTSETTINGS_STYLE \
    (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CHIGHLIGHTSETTINGS_TITLE _("Flashing Highlight Settings")
#define SYMBOL_CHIGHLIGHTSETTINGS_IDNAME 10067
#define SYMBOL_CHIGHLIGHTSETTINGS_SIZE wxSize(400, 300)
#define SYMBOL_CHIGHLIGHTSETTINGS_POSITION wxDefaultPosition

class CHighlightSettings : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CHighlightSettings);
    wxDECLARE_EVENT_TABLE();

public:
    // Ids handed to the controls; they differ from one another and from the dialog's own 10067.
    enum
    {
        ID_DISPLAY_HIGHLIGHTS_CHECKBOX = 10068,
        ID_HIGHLIGHT_METHOD_CHOICE = 10069,
        ID_HIGHLIGHT_THRESHOLD_SPINCTRL = 10070,
    };

    CHighlightSettings();
    CHighlightSettings(wxWindow* parent, wxWindowID id = SYMBOL_CHIGHLIGHTSETTINGS_IDNAME,
                       const wxString& caption = SYMBOL_CHIGHLIGHTSETTINGS_TITLE,
                       const wxPoint& pos = SYMBOL_CHIGHLIGHTSETTINGS_POSITION,
                       const wxSize& size = SYMBOL_CHIGHLIGHTSETTINGS_SIZE,
                       long style = SYMBOL_CHIGHLIGHTSETTINGS_STYLE);

    // Needed after the default constructor, which makes no window; the full constructor has
    // already called it.
    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CHIGHLIGHTSETTINGS_IDNAME,
                const wxString& caption = SYMBOL_CHIGHLIGHTSETTINGS_TITLE,
                const wxPoint& pos = SYMBOL_CHIGHLIGHTSETTINGS_POSITION,
                const wxSize& size = SYMBOL_CHIGHLIGHTSETTINGS_SIZE, long style = SYMBOL_CHIGHLIGHTSETTINGS_STYLE);

    void Init();
    void CreateControls();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    int m_highlightMethod;     // 0 luminosity, 1 any RGB channel
    int m_highlightThreshold;  // 50 to 255
    // State of the flashing check box; written on OK, untouched by Cancel.
    bool m_highlightBlink;
};
