#include "dialogs/GridDlg.h"

#include "dialogs/OkCancelButtons.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace {

// The library dialog works on its own copy of the data, so a cancelled run leaves the caller's
// data unchanged.
bool RunColourDialog(wxWindow* parent, wxColourData& data)
{
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetColourData();
    return true;
}

ColourPicker& Picker()
{
    // Created empty on first use and then shared by every CGridDlg. An empty function tests false,
    // which selects the library dialog in OnSelectColorButtonClick.
    static ColourPicker picker;
    return picker;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CGridDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CGridDlg, wxDialog)
    EVT_INIT_DIALOG(CGridDlg::OnInitDialog)
    EVT_BUTTON(ID_SELECT_COLOR_BUTTON, CGridDlg::OnSelectColorButtonClick)
wxEND_EVENT_TABLE()

CGridDlg::CGridDlg()
{
    Init();
}

CGridDlg::CGridDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                   long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CGridDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CGridDlg::Init()
{
    // SetGridColour tests this pointer, so it has to be null until CreateControls makes the
    // swatch.
    m_colourSwatch = nullptr;
}

void CGridDlg::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    wxFlexGridSizer* divisions = new wxFlexGridSizer(2, 2, 0, 0);
    topSizer->Add(divisions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    divisions->Add(new wxStaticText(this, wxID_STATIC, _("Number of horizontal divisions:")), 0,
                   wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The control accepts 1 to 50, so the user cannot enter zero divisions.
    wxSpinCtrl* horizontal = new wxSpinCtrl(this, ID_HORIZONTAL_DIVISIONS_SPINCTRL, "1", wxDefaultPosition,
                                            wxDefaultSize, wxSP_ARROW_KEYS, 1, 50, 1);
    divisions->Add(horizontal, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    divisions->Add(new wxStaticText(this, wxID_STATIC, _("Number of vertical divisions:")), 0,
                   wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxSpinCtrl* vertical = new wxSpinCtrl(this, ID_VERTICAL_DIVISIONS_SPINCTRL, "1", wxDefaultPosition,
                                          wxDefaultSize, wxSP_ARROW_KEYS, 1, 50, 1);
    divisions->Add(vertical, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxCheckBox* displayCrop = new wxCheckBox(this, ID_DISPLAY_CROP_CHECKBOX, _("Display area for print size"));
    displayCrop->SetValue(false);
    topSizer->Add(displayCrop, 0, wxALL, 5);

    wxBoxSizer* cropRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(cropRow, 0, wxALL, 5);
    cropRow->Add(new wxStaticText(this, wxID_STATIC, _("Print aspect ratio (e.g. 10x8):")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The ratio is held as two whole numbers of 1 to 1000 each, so 10x8 is entered as 10 and 8.
    wxSpinCtrl* cropWidth = new wxSpinCtrl(this, ID_CROP_WIDTH_SPINCTRL, "1", wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 1, 1000, 1);
    cropRow->Add(cropWidth, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cropRow->Add(new wxStaticText(this, wxID_STATIC, _("x")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxSpinCtrl* cropHeight = new wxSpinCtrl(this, ID_CROP_HEIGHT_SPINCTRL, "1", wxDefaultPosition, wxDefaultSize,
                                            wxSP_ARROW_KEYS, 1, 1000, 1);
    cropRow->Add(cropHeight, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* colourRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(colourRow, 0, wxALL, 5);
    colourRow->Add(new wxStaticText(this, wxID_STATIC, _("Line color:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The word gives the swatch its size. It stays readable in the default colours until
    // SetGridColour paints text and background the same.
    m_colourSwatch = new wxStaticText(this, ID_COLOR_SWATCH_TEXT, _("Color"));
    colourRow->Add(m_colourSwatch, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    colourRow->Add(new wxButton(this, ID_SELECT_COLOR_BUTTON, _("...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxCheckBox* enableGrid = new wxCheckBox(this, ID_ENABLE_GRID_CHECKBOX, _("Enable grid display"));
    enableGrid->SetValue(false);
    topSizer->Add(enableGrid, 0, wxALL, 5);

    topSizer->Add(OkCancelButtons(this), 0, wxALIGN_RIGHT | wxALL, 5);

    // The validators hold the addresses of the fields, so nothing is copied yet and the caller can
    // still assign them after Create. With no OK handler in this class, the library's own handling
    // writes the controls back; Cancel skips that step.
    horizontal->SetValidator(wxGenericValidator(&m_horizontalDivisions));
    vertical->SetValidator(wxGenericValidator(&m_verticalDivisions));
    displayCrop->SetValidator(wxGenericValidator(&m_displayCrop));
    cropWidth->SetValidator(wxGenericValidator(&m_cropWidth));
    cropHeight->SetValidator(wxGenericValidator(&m_cropHeight));
    enableGrid->SetValidator(wxGenericValidator(&m_displayGrid));
}

void CGridDlg::SetGridColour(wxColour& colour)
{
    // Stored before the swatch test, so a colour given before Create is kept, though the swatch
    // made later does not show it by itself.
    m_gridColour = colour;
    if (!m_colourSwatch)
        return;
    // Text and background alike: the sample shows as a block of the colour.
    m_colourSwatch->SetForegroundColour(colour);
    m_colourSwatch->SetBackgroundColour(colour);
    // Changing the colours need not redraw the control by itself; this asks for a repaint,
    // background included.
    m_colourSwatch->Refresh(true);
}

void CGridDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The standard handling moves the fields into the controls.
    event.Skip();
}

void CGridDlg::OnSelectColorButtonClick(wxCommandEvent&)
{
    // Asks for the full form of the dialog, with the custom colour controls open, on platforms
    // that offer the choice.
    m_colourData.SetChooseFull(true);
    m_colourData.SetColour(m_gridColour);
    // The picker gets a copy, so one that alters the data and then returns false leaves
    // m_colourData as it was.
    wxColourData picked = m_colourData;
    const bool chosen = Picker() ? Picker()(this, picked) : RunColourDialog(this, picked);
    if (!chosen)
        return;
    // Keeps the whole record, not just the colour, so custom colours mixed in this run are there
    // the next time the button is pressed.
    m_colourData = picked;
    // SetGridColour takes a non-const reference, so the result needs a named variable.
    wxColour colour = picked.GetColour();
    SetGridColour(colour);
}

void CGridDlg::SetColourPicker(ColourPicker picker)
{
    // Stays in force for dialogs opened later too, until another call replaces it.
    Picker() = std::move(picker);
}

bool CGridDlg::ShowToolTips()
{
    return true;
}

wxBitmap CGridDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CGridDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
