#pragma once
// The grid overlay settings: divisions, the print-size frame and the line
// colour. The main window copies its settings in and takes them back on OK.

#include <wx/bitmap.h>
#include <wx/colourdata.h>
#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <functional>

class wxStaticText;

#define SYMBOL_CGRIDDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CGRIDDLG_TITLE _("Grid Settings")
#define SYMBOL_CGRIDDLG_IDNAME 10058
#define SYMBOL_CGRIDDLG_SIZE wxSize(400, 300)
#define SYMBOL_CGRIDDLG_POSITION wxDefaultPosition

// Runs the colour picker over `parent` on `data`; true when the user chose a
// colour, `data` then holding it and the custom colours.
using ColourPicker = std::function<bool(wxWindow* parent, wxColourData& data)>;

class CGridDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CGridDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_HORIZONTAL_DIVISIONS_SPINCTRL = 10059,
        ID_VERTICAL_DIVISIONS_SPINCTRL = 10060,
        ID_DISPLAY_CROP_CHECKBOX = 10061,
        ID_CROP_WIDTH_SPINCTRL = 10062,
        ID_CROP_HEIGHT_SPINCTRL = 10063,
        ID_SELECT_COLOR_BUTTON = 10064,
        ID_ENABLE_GRID_CHECKBOX = 10065,
        ID_COLOR_SWATCH_TEXT = 10066,
    };

    CGridDlg();
    CGridDlg(wxWindow* parent, wxWindowID id = SYMBOL_CGRIDDLG_IDNAME, const wxString& caption = SYMBOL_CGRIDDLG_TITLE,
             const wxPoint& pos = SYMBOL_CGRIDDLG_POSITION, const wxSize& size = SYMBOL_CGRIDDLG_SIZE,
             long style = SYMBOL_CGRIDDLG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CGRIDDLG_IDNAME,
                const wxString& caption = SYMBOL_CGRIDDLG_TITLE, const wxPoint& pos = SYMBOL_CGRIDDLG_POSITION,
                const wxSize& size = SYMBOL_CGRIDDLG_SIZE, long style = SYMBOL_CGRIDDLG_STYLE);

    void Init();
    void CreateControls();

    // Takes the colour and paints the sample with it, text and background.
    void SetGridColour(wxColour& colour);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelectColorButtonClick(wxCommandEvent& event);

    // The picker the "..." button runs; null restores the library's colour
    // dialog. Tests put their own here: a colour set into the library
    // dialog's data from outside its run does not survive the run.
    static void SetColourPicker(ColourPicker picker);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxStaticText* m_colourSwatch;
    bool m_displayGrid;
    int m_horizontalDivisions;
    int m_verticalDivisions;
    bool m_displayCrop;
    int m_cropWidth;
    int m_cropHeight;
    wxColour m_gridColour;
    wxColourData m_colourData;  // picker state, custom colours included, while the dialog lives
};
