#pragma once
// The Image Settings dialog: the camera's colour space and its white-balance
// shift, set by clicking on a colour field with two axes. Every change goes
// to the camera at once and the dialog then shows what the camera reports;
// "Preview" takes a preview shot through the main window behind it.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/string.h>

class wxChoice;
class wxStaticText;
class CCamera;
class MyBitmapStatic;
class VarlenWin;

#define SYMBOL_CIMAGESETTINGSDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CIMAGESETTINGSDLG_TITLE _("Image Settings")
#define SYMBOL_CIMAGESETTINGSDLG_IDNAME 10057
#define SYMBOL_CIMAGESETTINGSDLG_SIZE wxSize(400, 300)
#define SYMBOL_CIMAGESETTINGSDLG_POSITION wxDefaultPosition

class CImageSettingsDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CImageSettingsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_WB_SHIFT_BITMAP = 10017,
        ID_COLORSPACE_CHOICE = 10091,
        ID_IMG_SETTINGS_PREVIEW_BUTTON = 10092,
        ID_WB_SHIFT_TEXT = 10094,
    };

    CImageSettingsDlg();
    CImageSettingsDlg(wxWindow* parent, wxWindowID id = SYMBOL_CIMAGESETTINGSDLG_IDNAME,
                      const wxString& caption = SYMBOL_CIMAGESETTINGSDLG_TITLE,
                      const wxPoint& pos = SYMBOL_CIMAGESETTINGSDLG_POSITION,
                      const wxSize& size = SYMBOL_CIMAGESETTINGSDLG_SIZE, long style = SYMBOL_CIMAGESETTINGSDLG_STYLE);
    ~CImageSettingsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CIMAGESETTINGSDLG_IDNAME,
                const wxString& caption = SYMBOL_CIMAGESETTINGSDLG_TITLE,
                const wxPoint& pos = SYMBOL_CIMAGESETTINGSDLG_POSITION,
                const wxSize& size = SYMBOL_CIMAGESETTINGSDLG_SIZE, long style = SYMBOL_CIMAGESETTINGSDLG_STYLE);

    void Init();
    void CreateControls();

    // The panel's picture anew: background, the crosshair on the tick
    // nearest the pointer while it is over the panel, the camera's shift.
    void DrawWhiteBalanceShift();
    // Reads the camera's shift, repaints when it changed, rebuilds the label.
    void UpdateWhiteBalanceShift();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnColorspaceChoiceSelected(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnImgSettingsPreviewButtonClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxChoice* m_colorSpaceChoice;
    wxStaticText* m_wbShiftLabel;
    MyBitmapStatic* m_wbShiftPanel;
    VarlenWin* m_mainWindow;       // the parent; the way to the camera
    int m_colorSpace;              // 0 sRGB, 1 Adobe RGB
    wxBitmap* m_displayBitmap;     // owned; what the panel shows
    wxBitmap* m_backgroundBitmap;  // owned; colour field, axes and ticks
    int m_wbShiftAB;               // as last read: positive amber, negative blue
    int m_wbShiftGM;               // as last read: positive green, negative magenta

private:
    CCamera* Camera() const;
    void PaintBackground();
    // Keeps where a mouse event happened, in the panel's coordinates,
    // whichever window (panel or dialog background) reported it.
    void TrackPointer(const wxMouseEvent& event);
    // Reads property 0x10D into m_colorSpace and the choice; false when the
    // read fails.
    bool ReadColourSpace(CCamera& camera);

    wxPoint m_pointer;        // last pointer position over the dialog, panel coordinates
    bool m_pointerKnown;
};
