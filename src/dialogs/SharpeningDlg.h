/*
 * Declares a dialog whose public fields are both its input and its result. They are filled before
 * it is shown, and on OK the validators set in CreateControls write the edits into them.
 */
#pragma once
// The sharpening of displayed images: on or off, and its amount. The main
// window copies both in and takes them back on OK.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

#define SYMBOL_CSHARPENINGDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CSHARPENINGDLG_TITLE _("HQ Sharpening Amount")
#define SYMBOL_CSHARPENINGDLG_IDNAME 10071
#define SYMBOL_CSHARPENINGDLG_SIZE wxSize(400, 300)
#define SYMBOL_CSHARPENINGDLG_POSITION wxDefaultPosition

class CSharpeningDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSharpeningDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ENABLE_SHARPENING_CHECKBOX = 10072,
        ID_SHARPENING_AMOUNT_SPINCTRL = 10073,
    };

    // Creates no window by itself; Create has to follow before the dialog can be shown.
    CSharpeningDlg();
    CSharpeningDlg(wxWindow* parent, wxWindowID id = SYMBOL_CSHARPENINGDLG_IDNAME,
                   const wxString& caption = SYMBOL_CSHARPENINGDLG_TITLE,
                   const wxPoint& pos = SYMBOL_CSHARPENINGDLG_POSITION,
                   const wxSize& size = SYMBOL_CSHARPENINGDLG_SIZE, long style = SYMBOL_CSHARPENINGDLG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CSHARPENINGDLG_IDNAME,
                const wxString& caption = SYMBOL_CSHARPENINGDLG_TITLE,
                const wxPoint& pos = SYMBOL_CSHARPENINGDLG_POSITION,
                const wxSize& size = SYMBOL_CSHARPENINGDLG_SIZE, long style = SYMBOL_CSHARPENINGDLG_STYLE);

    // Gives the fields no values, so the caller has to set both.
    void Init();
    void CreateControls();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    bool m_sharpen;
    // A value outside the range is shown clamped, 0 as 1 for instance, and OK then stores what the
    // clamped amount has become.
    int m_sharpenAmount;  // 1 to 95
};
