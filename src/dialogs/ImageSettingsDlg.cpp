/*
 * Shows a camera's colour space and white-balance shift and lets the user change both without an
 * OK step. A click is turned into panel coordinates, then into a shift, which is written to the
 * camera and read back; label and marker follow the values read. The picture has two layers: a
 * background painted when the dialog is initialised, and a display bitmap composed from it again
 * on each pointer move. The camera is reached through the parent window, and without one the
 * dialog still draws but has nothing to change.
 */
#include "dialogs/ImageSettingsDlg.h"

#include "camera/Camera.h"
#include "dialogs/WhiteBalanceShiftRules.h"
#include "image/MyBitmapStatic.h"
#include "mainwindow/VarlenWin.h"
#include "sdk/CameraSdk.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>

namespace {

// The camera's colour-space codes and the choice's items.
constexpr uint32_t kSrgb = 1;
constexpr uint32_t kAdobeRgb = 2;

// Codes other than 2 fall back to item 0, so the result is a valid index even for a code the
// choice does not offer: 2 gives 1, while 1 or an unexpected 7 gives 0.
int ChoiceIndexOfColourSpace(int32_t code)
{
    return code == int32_t(kAdobeRgb) ? 1 : 0;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CImageSettingsDlg, wxDialog);

// The mouse entries catch events over the dialog's own background only, because mouse events do
// not climb from a child window to its parent. The panel therefore needs the separate bindings
// made in CreateControls.
wxBEGIN_EVENT_TABLE(CImageSettingsDlg, wxDialog)
    EVT_INIT_DIALOG(CImageSettingsDlg::OnInitDialog)
    EVT_LEFT_DOWN(CImageSettingsDlg::OnLeftDown)
    EVT_MOTION(CImageSettingsDlg::OnMotion)
    EVT_CHOICE(ID_COLORSPACE_CHOICE, CImageSettingsDlg::OnColorspaceChoiceSelected)
    EVT_BUTTON(wxID_CANCEL, CImageSettingsDlg::OnCancelClick)
    EVT_BUTTON(ID_IMG_SETTINGS_PREVIEW_BUTTON, CImageSettingsDlg::OnImgSettingsPreviewButtonClick)
wxEND_EVENT_TABLE()

CImageSettingsDlg::CImageSettingsDlg()
{
    Init();
}

CImageSettingsDlg::CImageSettingsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

CImageSettingsDlg::~CImageSettingsDlg()
{
    // The panel is a child window, destroyed by the base class after this body has run. Its
    // borrowed pointer is cleared first so that it does not refer to a deleted bitmap in between.
    if (m_wbShiftPanel)
        m_wbShiftPanel->m_bitmap = nullptr;
    delete m_displayBitmap;
    delete m_backgroundBitmap;
}

bool CImageSettingsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Null when the parent is absent or of another class. Camera() then returns null too, and the
    // handlers skip their camera work.
    m_mainWindow = wxDynamicCast(parent, VarlenWin);
    return true;
}

// Has to run before Create and not again later: it overwrites the control pointers and the owned
// bitmap pointers without freeing anything. The null bitmaps also tell DrawWhiteBalanceShift that
// there is nothing to draw on yet.
void CImageSettingsDlg::Init()
{
    m_colorSpaceChoice = nullptr;
    m_wbShiftLabel = nullptr;
    m_wbShiftPanel = nullptr;
    m_mainWindow = nullptr;
    m_colorSpace = 0;
    m_displayBitmap = nullptr;
    m_backgroundBitmap = nullptr;
    m_wbShiftAB = 0;
    m_wbShiftGM = 0;
    m_pointerKnown = false;
}

void CImageSettingsDlg::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    wxBoxSizer* colourSpaceRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(colourSpaceRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    colourSpaceRow->Add(new wxStaticText(this, wxID_STATIC, _("Colorspace:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString colourSpaces;
    colourSpaces.Add(_("sRGB"));
    colourSpaces.Add(_("Adobe RGB"));
    m_colorSpaceChoice = new wxChoice(this, ID_COLORSPACE_CHOICE, wxDefaultPosition, wxDefaultSize, colourSpaces);
    colourSpaceRow->Add(m_colorSpaceChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_wbShiftLabel = new wxStaticText(this, ID_WB_SHIFT_TEXT, _("WB Shift: none"));
    topSizer->Add(m_wbShiftLabel, 0, wxEXPAND | wxALL, 5);

    m_wbShiftPanel = new MyBitmapStatic(this, ID_WB_SHIFT_BITMAP, wxDefaultPosition,
                                        wxSize(kWbShiftPanelSize, kWbShiftPanelSize), wxBORDER_NONE);
    topSizer->Add(m_wbShiftPanel, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* preview = new wxButton(this, ID_IMG_SETTINGS_PREVIEW_BUTTON, _("Preview"));
    preview->SetDefault();
    buttonRow->Add(preview, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Clicks and motion over the panel reach the same handlers as those over
    // the dialog's background.
    m_wbShiftPanel->Bind(wxEVT_LEFT_DOWN, &CImageSettingsDlg::OnLeftDown, this);
    m_wbShiftPanel->Bind(wxEVT_MOTION, &CImageSettingsDlg::OnMotion, this);
}

// Looked up at each use rather than kept, so the dialog follows the main window if its camera
// object changes. Callers must expect null.
CCamera* CImageSettingsDlg::Camera() const
{
    return m_mainWindow ? m_mainWindow->m_cameraObject : nullptr;
}

bool CImageSettingsDlg::ReadColourSpace(CCamera& camera)
{
    int32_t code = 0;
    if (!camera.GetProperty(kEdsPropID_ColorSpace, code))
        return false;
    m_colorSpace = ChoiceIndexOfColourSpace(code);
    // SetSelection sends no choice event, so showing the camera's value does not lead back into
    // OnColorspaceChoiceSelected.
    m_colorSpaceChoice->SetSelection(m_colorSpace);
    return true;
}

void CImageSettingsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Zero is the baseline that UpdateWhiteBalanceShift compares against. A camera reporting 0 and
    // 0 therefore counts as unchanged and causes no repaint there.
    m_wbShiftAB = 0;
    m_wbShiftGM = 0;
    if (CCamera* camera = Camera())
        ReadColourSpace(*camera);

    const wxSize size = m_wbShiftPanel->GetClientSize();
    // Initialisation can happen more than once for the same dialog, so the previous pair of
    // bitmaps is freed here. The panel lets go of the old one first and gets the new one only once
    // it exists.
    m_wbShiftPanel->m_bitmap = nullptr;
    delete m_displayBitmap;
    delete m_backgroundBitmap;
    m_displayBitmap = new wxBitmap(size.x, size.y);
    m_backgroundBitmap = new wxBitmap(size.x, size.y);
    PaintBackground();
    m_wbShiftPanel->m_bitmap = m_displayBitmap;

    UpdateWhiteBalanceShift();
    // Painted even when the camera reports no shift.
    DrawWhiteBalanceShift();
    event.Skip();
}

// Fills the field in blocks of 2 by 2 pixels, each in the colour computed for its upper left
// pixel, which needs about a quarter of the colour calculations. The inner bounds trim the last
// block of an odd size: at width 5, the block starting at x = 4 covers that one column.
void CImageSettingsDlg::PaintBackground()
{
    const wxSize size(m_backgroundBitmap->GetWidth(), m_backgroundBitmap->GetHeight());
    if (size.x <= 0 || size.y <= 0)
        return;
    wxImage field(size.x, size.y);
    for (int x = 0; x < size.x; x += 2)
    {
        for (int y = 0; y < size.y; y += 2)
        {
            const wxColour colour = WbShiftFieldColour(x, y, size);
            for (int px = x; px < x + 2 && px < size.x; ++px)
            {
                for (int py = y; py < y + 2 && py < size.y; ++py)
                    field.SetRGB(px, py, colour.Red(), colour.Green(), colour.Blue());
            }
        }
    }
    *m_backgroundBitmap = wxBitmap(field);

    // Lines come after the conversion because a wxImage cannot be drawn on through a device
    // context, and the assignment above replaces the whole bitmap.
    wxMemoryDC dc(*m_backgroundBitmap);
    dc.SetPen(*wxBLACK_PEN);
    const int cx = WbShiftCentre(size.x);
    const int cy = WbShiftCentre(size.y);
    dc.DrawLine(0, cy, size.x, cy);
    dc.DrawLine(cx, 0, cx, size.y);
    // One tick per shift step on both axes, with k = 0 falling on the centre. DrawLine leaves out
    // its end point, so cy - 2 to cy + 3 covers five pixels, two on either side of the axis.
    for (int k = kWbShiftLimit; k >= -kWbShiftLimit; --k)
    {
        const int offset = kWbShiftStepPixels * k;
        dc.DrawLine(cx + offset, cy - 2, cx + offset, cy + 3);
        dc.DrawLine(cx - 2, cy + offset, cx + 3, cy + offset);
    }
    // Releases the bitmap from this context, so that DrawWhiteBalanceShift can use it as a drawing
    // source.
    dc.SelectObject(wxNullBitmap);
}

void CImageSettingsDlg::DrawWhiteBalanceShift()
{
    if (!m_displayBitmap || !m_backgroundBitmap || !m_displayBitmap->IsOk())
        return;
    const wxSize size = m_wbShiftPanel->GetClientSize();
    wxMemoryDC dc(*m_displayBitmap);
    // Copying the full background wipes the previous crosshair and marker, so neither has to be
    // erased. The marker is drawn last and stays visible over the crosshair.
    dc.DrawBitmap(*m_backgroundBitmap, 0, 0);

    if (m_pointerKnown && IsOnWbShiftPanel(m_pointer, size))
    {
        // Going from pixel to shift and back does the snapping. OnLeftDown uses the same first
        // step, so the crosshair marks the shift a click would ask for.
        const wxPoint tick = WbShiftPixel(WbShiftAtPixel(m_pointer, size), size);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(0, tick.y, size.x, tick.y);
        dc.DrawLine(tick.x, 0, tick.x, size.y);
    }

    WhiteBalanceShift current;
    current.amberBlue = m_wbShiftAB;
    current.greenMagenta = m_wbShiftGM;
    const wxPoint marker = WbShiftPixel(current, size);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The box starts 4 pixels up and left to centre the circle: a marker at (60, 40) is drawn from
    // (56, 36), 8 pixels wide and high.
    dc.DrawEllipse(marker.x - 4, marker.y - 4, 8, 8);
    dc.SelectObject(wxNullBitmap);

    m_wbShiftPanel->Refresh(true);
}

void CImageSettingsDlg::UpdateWhiteBalanceShift()
{
    if (CCamera* camera = Camera())
    {
        // Amber-blue comes first and green-magenta second, the order OnLeftDown writes them in. If
        // the read fails, the last known shift stays and the label is rebuilt from it.
        int32_t values[2] = {0, 0};
        int size = sizeof values;
        if (camera->GetProperty(kEdsPropID_WhiteBalanceShift, values, size) &&
            (values[0] != m_wbShiftAB || values[1] != m_wbShiftGM))
        {
            m_wbShiftAB = values[0];
            m_wbShiftGM = values[1];
            DrawWhiteBalanceShift();
        }
    }
    WhiteBalanceShift shown;
    shown.amberBlue = m_wbShiftAB;
    shown.greenMagenta = m_wbShiftGM;
    m_wbShiftLabel->SetLabel(WbShiftLabel(shown));
}

void CImageSettingsDlg::TrackPointer(const wxMouseEvent& event)
{
    // Each window reports positions in its own client coordinates, so those from the dialog pass
    // through screen coordinates. With the panel at (30, 70) in the dialog, an event at (50, 90)
    // is kept as (20, 20), and one at (10, 90) as (-20, 20).
    wxWindow* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!source || source == m_wbShiftPanel)
        m_pointer = event.GetPosition();
    else
        m_pointer = m_wbShiftPanel->ScreenToClient(source->ClientToScreen(event.GetPosition()));
    m_pointerKnown = true;
}

// A click off the field updates the remembered pointer but sends nothing. The marker does not move
// to the requested shift directly; it moves when the read back reports a different one.
void CImageSettingsDlg::OnLeftDown(wxMouseEvent& event)
{
    TrackPointer(event);
    if (!IsOnWbShiftPanel(m_pointer, m_wbShiftPanel->GetClientSize()))
        return;
    const WhiteBalanceShift asked = WbShiftAtPixel(m_pointer, m_wbShiftPanel->GetClientSize());
    if (CCamera* camera = Camera())
    {
        int32_t values[2] = {asked.amberBlue, asked.greenMagenta};
        // Written twice in a row; the read that follows shows what the camera kept.
        camera->SetProperty(kEdsPropID_WhiteBalanceShift, values, sizeof values);
        camera->SetProperty(kEdsPropID_WhiteBalanceShift, values, sizeof values);
    }
    UpdateWhiteBalanceShift();
}

// Redraws for moves over the dialog's background as well, which is what removes the crosshair once
// the pointer has left the field.
void CImageSettingsDlg::OnMotion(wxMouseEvent& event)
{
    TrackPointer(event);
    DrawWhiteBalanceShift();
}

void CImageSettingsDlg::OnColorspaceChoiceSelected(wxCommandEvent&)
{
    CCamera* camera = Camera();
    if (!camera)
        return;
    // Holds the request only until the read back: item 1 sends code 2, and the answer is turned
    // into an index again. If that read fails, the field and the choice keep what was asked.
    m_colorSpace = m_colorSpaceChoice->GetSelection();
    camera->SetProperty(kEdsPropID_ColorSpace, m_colorSpace == 0 ? kSrgb : kAdobeRgb);
    // Show what the camera took, not what was asked.
    ReadColourSpace(*camera);
}

void CImageSettingsDlg::OnCancelClick(wxCommandEvent& event)
{
    // The standard handling ends the run; nothing is undone on the camera.
    event.Skip();
}

// The main window's handler is called directly because the button's event stops at this dialog. A
// camera can only be found through m_mainWindow, so the test also covers that pointer.
void CImageSettingsDlg::OnImgSettingsPreviewButtonClick(wxCommandEvent& event)
{
    if (Camera())
        m_mainWindow->OnPreviewButtonClick(event);
}

bool CImageSettingsDlg::ShowToolTips()
{
    return true;
}

wxBitmap CImageSettingsDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CImageSettingsDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
