/*
 * Declares a dialog that holds two caption records and, for each, a set of pointers to the
 * controls that edit it. The records are the interface to the caller: they are copied into the
 * controls when the dialog is initialised and written again on OK. The pointers are null until
 * Create has built the controls.
 */
#pragma once
// The photobooth page's two captions, edited on a copy that the settings
// dialog fills before Create and reads back after an OK.

#include "photobooth/PhotoboothSettings.h"

#include <wx/dialog.h>
#include <wx/icon.h>

class wxCheckBox;
class wxFontPickerCtrl;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

enum
{
    // The event table routes by these values, so they must stay distinct. The two captions' IDs
    // are interleaved (10188 is caption 2's left offset, 10198 is caption 1's), so one cannot be
    // computed from the other.
    ID_CAPTIONS_DIALOG = 10181,
    ID_CAPTION1_ENABLE_CHECKBOX = 10182,
    ID_CAPTION2_ENABLE_CHECKBOX = 10183,
    ID_CAPTION1_TEXTCTRL = 10184,
    ID_CAPTION1_FONT_PICKER = 10185,
    ID_CAPTION1_COLOUR_BUTTON = 10186,
    ID_CAPTION1_CENTER_CHECKBOX = 10187,
    ID_CAPTION2_LEFT_SPIN = 10188,
    ID_CAPTION2_TOP_SPIN = 10189,
    ID_CAPTION2_TEXTCTRL = 10190,
    ID_CAPTION2_FONT_PICKER = 10191,
    ID_CAPTION2_COLOUR_BUTTON = 10192,
    ID_CAPTION2_CENTER_CHECKBOX = 10193,
    ID_CAPTION1_COLOUR_SWATCH = 10196,
    ID_CAPTION2_COLOUR_SWATCH = 10197,
    ID_CAPTION1_LEFT_SPIN = 10198,
    ID_CAPTION1_TOP_SPIN = 10199,
};

#define SYMBOL_CCAPTIONSDLG_STYLE (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)

// Largest offsets, in millimetres, of each caption.
constexpr int kCaption1MaxOffset = 200;
constexpr int kCaption2MaxOffset = 100;

class CCaptionsDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CCaptionsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    CCaptionsDlg();
    CCaptionsDlg(wxWindow* parent, wxWindowID id = ID_CAPTIONS_DIALOG,
                 const wxString& caption = _("Photobooth Print Captions"), const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(400, 300), long style = SYMBOL_CCAPTIONSDLG_STYLE);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_CAPTIONS_DIALOG,
                const wxString& caption = _("Photobooth Print Captions"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = SYMBOL_CCAPTIONSDLG_STYLE);
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnFont1ColorButtonClick(wxCommandEvent& event);
    void OnOnt2ColorButtonClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // One caption's controls.
    struct CaptionControls
    {
        // Not owned: the dialog destroys these as its child windows.
        wxCheckBox* enable = nullptr;
        wxTextCtrl* text = nullptr;
        wxFontPickerCtrl* font = nullptr;
        wxStaticText* swatch = nullptr;
        wxCheckBox* center = nullptr;
        wxSpinCtrl* left = nullptr;
        wxSpinCtrl* top = nullptr;
    };
    CaptionControls m_caption1Controls;
    CaptionControls m_caption2Controls;

    // The colour in each record changes as soon as a pick is confirmed, the other edited fields on
    // OK.
    PrintCaption m_printCaption1;
    PrintCaption m_printCaption2;
};
