// The main window's menus, control column, views, status bar and
// accelerators, built once by CreateControls.
#include "mainwindow/VarlenWin.h"
#include "mainwindow/WindowGeometry.h"

#include "image/MyBitmapStatic.h"
#include "mainwindow/FixedWidthChoice.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace {

// One menu row: a separator when the label is null.
struct MenuRow
{
    // Command id sent when the row is picked. BuildMenu reads it only for rows that are not
    // separators.
    int id;
    // English source text, translated when the menu is built. Anything after a tab is the
    // shortcut, and a doubled ampersand shows as a single one, since one alone would mark a
    // mnemonic.
    const char* label;
    // BuildMenu recognises a separator by this field, not by the null label, so a row without a
    // label must carry wxITEM_SEPARATOR here or the null would reach wxGetTranslation.
    wxItemKind kind;
    // May be null, in which case the item gets an empty help string.
    const char* help;
};

// Copied by value into the tables below, so it has to be defined before them.
const MenuRow kSeparator = {wxID_SEPARATOR, nullptr, wxITEM_SEPARATOR, nullptr};

// The order of the rows is the order on screen. wx reads Ctrl in a shortcut as the Command key on
// macOS.
const MenuRow kFileMenu[] = {
    {ID_RENAME_MENU, "Rename Image\tCtrl+R", wxITEM_NORMAL, nullptr},
    {ID_DELETE_MENU, "Delete Image", wxITEM_NORMAL, nullptr},
    {ID_PHOTOBOOTH_SETUP_MENU, "Photobooth Settings...", wxITEM_NORMAL, nullptr},
    {ID_PHOTOBOOTH_SHOT, "Photobooth Shot\tF4", wxITEM_NORMAL, nullptr},
    {ID_FULLSCREEN_PHOTOBOOTH_MODE, "Full Screen Photobooth Mode...\tCtrl+F4", wxITEM_NORMAL, nullptr},
    {ID_PRINT_SETUP_MENU, "Printer Setup...", wxITEM_NORMAL, nullptr},
    {wxID_PREFERENCES, "Preferences...", wxITEM_NORMAL, nullptr},
    {wxID_EXIT, "Exit", wxITEM_NORMAL, nullptr},
};

// The three save destinations are separate check items, not radio items: the menu does not untick
// the others when one is picked, so keeping a single tick is up to the code that handles them.
const MenuRow kCameraMenu[] = {
    {ID_MENU_LIVE_VIEW, "Live View\tCtrl+L", wxITEM_CHECK, nullptr},
    kSeparator,
    {ID_IMAGE_SETTINGS_MENU, "Image Settings...", wxITEM_NORMAL, nullptr},
    {ID_OWNER_STRING_MENU, "Set date/time and owner string...", wxITEM_NORMAL, nullptr},
    kSeparator,
    {ID_SAVE_TO_PC_MENU, "Save to PC only", wxITEM_CHECK, nullptr},
    {ID_SAVE_TO_CAMERA_PC_MENU, "Save to Camera && PC", wxITEM_CHECK, nullptr},
    {ID_SAVE_TO_CAMERA_MENU, "Save to Camera Only", wxITEM_CHECK, nullptr},
    kSeparator,
    {ID_TIME_LAPSE_MENU, "Time lapse...", wxITEM_NORMAL, nullptr},
    kSeparator,
    {ID_MENU_CONNECT, "Connect to Camera", wxITEM_NORMAL, nullptr},
    {ID_AUTO_RECONNECT_MENU, "Auto Reconnect", wxITEM_CHECK, nullptr},
};

// The help texts are not labels and know no mnemonics, which is why the black-and-white row has a
// doubled ampersand in its label and a single one in its help. The orientation rows are
// independent check items too.
const MenuRow kViewMenu[] = {
    {ID_MENU_GRID_SETTINGS, "Grid Settings...", wxITEM_NORMAL, "Set grid overlay settings"},
    {ID_MENU_DISPLAY_GRID, "Display Grid\tCtrl+G", wxITEM_CHECK, "Display grid overlay on image"},
    kSeparator,
    {ID_MENU_HIGHLIGHT_SETTINGS, "Highlight Settings...", wxITEM_NORMAL,
     "Specify the threshold for flashing highlight display"},
    {ID_MENU_FLASHING_HIGHLIGHTS, "Flashing Highlights\tShift+Ctrl+H", wxITEM_CHECK, "Display flashing highlights"},
    kSeparator,
    {ID_MENU_FOCUS_POINTS, "Focus Points\tCtrl+F", wxITEM_CHECK, "Display focus point overlay on image"},
    {ID_MENU_FULL_SCREEN, "Full Screen\tAlt+F", wxITEM_NORMAL,
     "Expand main window to fill the screen and hide the controls"},
    {ID_MENU_ARRANGE_WINDOWS, "Arrange Windows\tCtrl+A", wxITEM_NORMAL,
     "Arrange the positions of the main window and live view display"},
    kSeparator,
    {ID_MENU_BW, "B&&W mode\tCtrl+B", wxITEM_CHECK, "Selects B&W or color display of images"},
    kSeparator,
    {ID_MENU_SHARPENING_SETTINGS, "Sharpening Settings...", wxITEM_NORMAL,
     "Specify the amount of sharpening applied to displayed images"},
    {ID_MENU_SHARPENING, "HQ Sharpening\tCtrl+S", wxITEM_CHECK,
     "Apply sharpening to images displayed in the main window"},
    kSeparator,
    {ID_MENU_VIEW_IMAGE, "View Image\tCtrl+F7", wxITEM_NORMAL, "View image at 100% scale in a separate window"},
    {ID_MENU_EDIT_IMAGE, "Edit Image\tCtrl+E", wxITEM_NORMAL, "Load current image into the image editor"},
    kSeparator,
    {ID_MENU_LANDSCAPE, "Landscape", wxITEM_CHECK, nullptr},
    {ID_MENU_PORTRAIT_90CCW, "Portrait (90 degrees CCW)", wxITEM_CHECK, nullptr},
    {ID_MENU_PORTRAIT_90CW, "Portrait (90 degrees CW)", wxITEM_CHECK, nullptr},
    {ID_MENU_INVERTED, "Inverted", wxITEM_CHECK, nullptr},
    {ID_MENU_USE_ORIENTATION_SENSOR, "Use Orientation Sensor", wxITEM_CHECK, nullptr},
};

// On macOS wx moves the items with the standard ids for About, Preferences and Exit into the
// application menu, so these rows need not show up where the tables put them.
const MenuRow kHelpMenu[] = {
    {ID_HELP_CONTENTS_MENUITEM, "Help Contents...", wxITEM_NORMAL, nullptr},
    kSeparator,
    {ID_HELP_WEBSITE_MENUITEM, "Visit Website", wxITEM_NORMAL, nullptr},
    {ID_HELP_UPDATES_MENUITEM, "Check for updates online", wxITEM_NORMAL, nullptr},
    {wxID_ABOUT, "About Varlen for Mac", wxITEM_NORMAL, nullptr},
};

// Taking the array by reference lets the compiler deduce the row count, 8 for kFileMenu, so rows
// can be added or removed without a count to keep in step.
template <size_t N>
wxMenu* BuildMenu(const MenuRow (&rows)[N])
{
    wxMenu* menu = new wxMenu;
    for (const MenuRow& row : rows)
    {
        if (row.kind == wxITEM_SEPARATOR)
            menu->AppendSeparator();
        else
            menu->Append(row.id, wxGetTranslation(row.label),
                         row.help ? wxGetTranslation(row.help) : wxString(), row.kind);
    }
    // The caller owns the menu until it is appended to a menu bar, which then deletes it.
    return menu;
}

// A label beside its control in a row or grid cell.
wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_STATIC)
{
    // The parent window owns the label. Callers pass plain English, as the translation happens
    // here. The default id is shared by many labels, so one that has to be found by id needs its
    // own.
    return new wxStaticText(parent, id, wxGetTranslation(text));
}

// Width in pixels handed to every FixedWidthChoice in the column.
const int kNarrowChoiceWidth = 50;

// GTK draws its choices with generous padding of their own: around them a
// smaller border keeps the column compact, the labels beside them keep theirs.
#ifdef __WXGTK__
const int kFieldBorder = 2;
#else
// Same border as the labels use, so both keep equal spacing.
const int kFieldBorder = 5;
#endif

}  // namespace

// Works from the outside in: menus, the sizers of the window, the scrolled column with its
// controls, the picture, the status bar, and last the event connections. The order matters,
// because the column's width is measured once its controls exist and the event loops walk the
// children present at that moment. Run it once only: a second call would build a second set of
// child windows and overwrite the member pointers to the first.
void VarlenWin::CreateControls()
{
    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(BuildMenu(kFileMenu), _("File"));
    menuBar->Append(BuildMenu(kCameraMenu), _("Camera"));
    menuBar->Append(BuildMenu(kViewMenu), _("View"));
    menuBar->Append(BuildMenu(kHelpMenu), _("&Help"));
    // The frame takes over the bar together with the menus appended to it. FitTheWholeColumn later
    // asks the frame for this bar to count its height.
    SetMenuBar(menuBar);

    // Holds two items, the main row and the status bar. SmallestWindowSize walks these direct
    // children and adds up their heights, so whatever is stacked here also raises the smallest
    // window height.
    wxBoxSizer* windowSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(windowSizer);
    wxBoxSizer* mainRow = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the row all spare height; the status bar, added with 0, keeps its own.
    windowSizer->Add(mainRow, 1, wxEXPAND);
    // The column scrolls: GTK's controls are taller than the window's
    // height leaves room for.
    m_controlPanel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxVSCROLL | wxTAB_TRAVERSAL | wxBORDER_NONE);
    // A horizontal rate of 0 turns sideways scrolling off. Vertical positions count in steps of 10
    // pixels, the unit the wheel handler below works in.
    m_controlPanel->SetScrollRate(0, 10);
    // The top border of 5 is counted again as the 5 in FitTheWholeColumn's sum of what surrounds
    // the column; change both together. Proportion 0 keeps the column from widening with the
    // window.
    mainRow->Add(m_controlPanel, 0, wxEXPAND | wxTOP | wxLEFT, 5);
    // The controls sit on one panel that the column scrolls as a whole: GTK
    // moves a scrolled window's children one by one, and every hidden one
    // among them (gauge, mirror-lockup line, the mode's choice or its name)
    // would raise a critical at each scroll step.
    m_controlColumn = new wxPanel(m_controlPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The controls below must be direct children of this panel: the motion and wheel loops at the
    // end look only one level down.
    wxPanel* panel = m_controlColumn;
    wxBoxSizer* scrolledArea = new wxBoxSizer(wxVERTICAL);
    m_controlPanel->SetSizer(scrolledArea);
    // Proportion 0 leaves the panel at its natural height, so it can be taller than the visible
    // area and be scrolled; wxEXPAND only matches its width.
    scrolledArea->Add(panel, 0, wxEXPAND);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    // FitTheWholeColumn gets the height of all the controls from this sizer through
    // m_controlColumn.
    panel->SetSizer(column);

    // Release and Preview.
    wxBoxSizer* shotRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(shotRow, 0, wxALIGN_CENTER_HORIZONTAL);
    wxButton* releaseButton = new wxButton(panel, ID_RELEASE_BUTTON, _("Release"));
    // Enter then presses Release, unless the focused control uses the key itself.
    releaseButton->SetDefault();
    shotRow->Add(releaseButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    shotRow->Add(new wxButton(panel, ID_PREVIEW_BUTTON, _("Preview")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Auto-bracketing.
    wxBoxSizer* bracketRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(bracketRow, 0, wxALIGN_LEFT);
    wxCheckBox* autoBracket = new wxCheckBox(panel, ID_AUTO_BRACKET_CHECKBOX, _("Auto-bracket"));
    autoBracket->SetValue(false);
    bracketRow->Add(autoBracket, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_autoBracketSettingsButton = new wxButton(panel, ID_AUTO_BRACKET_SETTINGS_BUTTON, _("Settings..."));
    bracketRow->Add(m_autoBracketSettingsButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Camera status lines; the gauge is kept hidden.
    wxBoxSizer* releaseRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(releaseRow, 0, wxEXPAND);
    // OnBulbTimeEvent replaces this label with the running clock of a bulb exposure.
    m_shutterReleaseText = Label(panel, "Shutter release:", ID_SHUTTER_RELEASE_TEXT);
    releaseRow->Add(m_shutterReleaseText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_releaseGauge = new wxGauge(panel, ID_RELEASE_GAUGE, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    m_releaseGauge->SetValue(1);
    // A hidden window takes no room in a sizer, so the text beside it has the row to itself. Once
    // the gauge is shown, both have proportion 1 and share the width.
    m_releaseGauge->Show(false);
    releaseRow->Add(m_releaseGauge, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    releaseRow->Add(new wxStaticText(panel, wxID_STATIC, " "), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_aeLockText = Label(panel, "AE lock button:", ID_AE_LOCK_TEXT);
    column->Add(m_aeLockText, 0, wxEXPAND | wxALL, 5);
    m_mirrorLockupText = Label(panel, "Mirror lockup status:", ID_MIRROR_LOCKUP_TEXT);
    // Showing this line makes the column taller, so the scrolled area has to be brought up to date
    // afterwards, as LayOutControlColumn does.
    m_mirrorLockupText->Show(false);
    column->Add(m_mirrorLockupText, 0, wxEXPAND | wxALL, 5);

    const int labelFlags = wxALIGN_CENTER_VERTICAL | wxALL;
    // In a grid cell wxEXPAND makes the choice fill its column. In a horizontal box it would
    // stretch the height instead, so choices there take labelFlags and get their width from
    // proportion 1.
    const int fieldFlags = wxEXPAND | wxALL;

    // Exposure.
    wxFlexGridSizer* exposureGrid = new wxFlexGridSizer(2, 4, 0, 0);
    // Columns count from 0: 0 and 2 hold labels, 1 and 3 the choices that take the spare width.
    // Cells fill row by row in the order of the Add calls, so moving one call shifts every later
    // cell.
    exposureGrid->AddGrowableCol(1);
    exposureGrid->AddGrowableCol(3);
    column->Add(exposureGrid, 0, wxEXPAND);
    exposureGrid->Add(Label(panel, "Tv:"), 0, labelFlags, 5);
    m_tvChoice = new FixedWidthChoice(panel, ID_TV_CHOICE, kNarrowChoiceWidth);
    exposureGrid->Add(m_tvChoice, 0, fieldFlags, kFieldBorder);
    exposureGrid->Add(Label(panel, "Av:"), 0, labelFlags, 5);
    m_avChoice = new FixedWidthChoice(panel, ID_AV_CHOICE, kNarrowChoiceWidth);
    exposureGrid->Add(m_avChoice, 0, fieldFlags, kFieldBorder);
    m_modeText = Label(panel, "Mode:", ID_MODE_TEXT);
    exposureGrid->Add(m_modeText, 0, labelFlags, 5);
    wxBoxSizer* modeCell = new wxBoxSizer(wxHORIZONTAL);
    // The box lets the mode's choice and its name share one cell. The grid has 2 by 4 cells and
    // exactly eight items; adding the two controls separately would make nine and push ISO out of
    // place.
    exposureGrid->Add(modeCell, 0, wxEXPAND);
    m_exposureModeChoice = new FixedWidthChoice(panel, ID_EXPOSURE_MODE_CHOICE, kNarrowChoiceWidth);
    modeCell->Add(m_exposureModeChoice, 1, labelFlags, kFieldBorder);
    m_modeNameText = new wxStaticText(panel, wxID_STATIC, _("Static text"));
    // The label is only a placeholder, so the text needs its real name before it is shown.
    m_modeNameText->Show(false);
    modeCell->Add(m_modeNameText, 1, labelFlags, 5);
    exposureGrid->Add(Label(panel, "ISO:"), 0, labelFlags, 5);
    m_isoChoice = new FixedWidthChoice(panel, ID_ISO_CHOICE, kNarrowChoiceWidth);
    exposureGrid->Add(m_isoChoice, 0, fieldFlags, kFieldBorder);

    // Compensation.
    wxFlexGridSizer* compensationGrid = new wxFlexGridSizer(2, 2, 0, 0);
    compensationGrid->AddGrowableCol(1);
    column->Add(compensationGrid, 0, wxEXPAND);
    compensationGrid->Add(Label(panel, "Exposure compensation:"), 0, labelFlags, 5);
    m_exposureCompChoice = new FixedWidthChoice(panel, ID_EXPOSURE_COMP_CHOICE, kNarrowChoiceWidth);
    compensationGrid->Add(m_exposureCompChoice, 0, fieldFlags, kFieldBorder);
    compensationGrid->Add(Label(panel, "Flash compensation:"), 0, labelFlags, 5);
    m_flashExpCompChoice = new FixedWidthChoice(panel, ID_FLASH_EXP_COMP_CHOICE, kNarrowChoiceWidth);
    compensationGrid->Add(m_flashExpCompChoice, 0, fieldFlags, kFieldBorder);

    // Image.
    wxFlexGridSizer* imageGrid = new wxFlexGridSizer(2, 2, 0, 0);
    imageGrid->AddGrowableCol(1);
    column->Add(imageGrid, 0, wxEXPAND);
    imageGrid->Add(Label(panel, "Size/Quality:"), 0, labelFlags, 5);
    // A plain wxChoice, still empty when the column's width is measured below. Entries added later
    // therefore do not widen the minimum set on m_controlPanel.
    m_sizeQualityChoice = new wxChoice(panel, ID_SIZE_QUALITY_CHOICE);
    imageGrid->Add(m_sizeQualityChoice, 1, fieldFlags, kFieldBorder);
    imageGrid->Add(Label(panel, "White balance:"), 0, labelFlags, 5);
    m_whiteBalanceChoice = new wxChoice(panel, ID_WHITE_BALANCE_CHOICE);
    imageGrid->Add(m_whiteBalanceChoice, 1, fieldFlags, kFieldBorder);

    wxBoxSizer* colourTempRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(colourTempRow, 0, wxEXPAND);
    colourTempRow->Add(Label(panel, "Color temperature:"), 0, labelFlags, 5);
    m_colorTempChoice = new wxChoice(panel, ID_COLOR_TEMP_CHOICE);
    colourTempRow->Add(m_colorTempChoice, 1, labelFlags, kFieldBorder);

    // Metering, drive and focus.
    wxFlexGridSizer* meteringGrid = new wxFlexGridSizer(2, 2, 0, 0);
    meteringGrid->AddGrowableCol(1);
    column->Add(meteringGrid, 0, wxEXPAND);
    meteringGrid->Add(Label(panel, "Metering mode:"), 0, labelFlags, 5);
    m_meteringModeChoice = new FixedWidthChoice(panel, ID_METERING_MODE_CHOICE, kNarrowChoiceWidth);
    meteringGrid->Add(m_meteringModeChoice, 0, fieldFlags, kFieldBorder);
    meteringGrid->Add(Label(panel, "Drive mode:"), 0, labelFlags, 5);
    m_driveModeChoice = new FixedWidthChoice(panel, ID_DRIVE_MODE_CHOICE, kNarrowChoiceWidth);
    meteringGrid->Add(m_driveModeChoice, 0, fieldFlags, kFieldBorder);

    wxBoxSizer* afRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(afRow, 0, wxEXPAND);
    afRow->Add(Label(panel, "AF mode:"), 0, labelFlags, 5);
    m_afModeChoice = new wxChoice(panel, ID_AF_MODE_CHOICE);
    afRow->Add(m_afModeChoice, 1, labelFlags, kFieldBorder);

    wxBoxSizer* styleRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(styleRow, 0, wxEXPAND);
    styleRow->Add(Label(panel, "Picture style:"), 0, labelFlags, 5);
    m_pictureStyleChoice = new wxChoice(panel, ID_PICTURE_STYLE_CHOICE);
    styleRow->Add(m_pictureStyleChoice, 1, labelFlags, kFieldBorder);

    wxBoxSizer* commentRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(commentRow, 0, wxEXPAND | wxBOTTOM, 5);
    commentRow->Add(Label(panel, "Comment:"), 0, labelFlags, 5);
    m_commentTextCtrl = new wxTextCtrl(panel, ID_COMMENT_TEXTCTRL, wxEmptyString);
    // The comment field starts disabled. This goes through m_focusKeeper instead of a direct call
    // on the control, as does hiding the shutter button at the end.
    m_focusKeeper.Enable(m_commentTextCtrl, false);
    commentRow->Add(m_commentTextCtrl, 1, labelFlags, kFieldBorder);

    // Navigation and histogram.
    wxBoxSizer* navigationRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(navigationRow, 0, wxALIGN_CENTER_HORIZONTAL);
    m_prevImageButton = new wxButton(panel, ID_PREV_IMAGE_BUTTON, _("<- Prev Image"));
    navigationRow->Add(m_prevImageButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nextImageButton = new wxButton(panel, ID_NEXT_IMAGE_BUTTON, _("Next Image ->"));
    navigationRow->Add(m_nextImageButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_histogramView = new MyBitmapStatic(panel, ID_HISTOGRAM_VIEW, wxDefaultPosition, wxSize(256, 128), wxBORDER_NONE);
    column->Add(m_histogramView, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Shutter replaces this label whenever a new state has a text of its own. The borders of 5
    // above and below are the 10 that FitTheWholeColumn adds for the button while it is hidden.
    m_shutterReleaseButton = new wxButton(panel, ID_SHUTTER_RELEASE_BUTTON, _("Shutter Release: OFF"));
    column->Add(m_shutterReleaseButton, 0, wxEXPAND | wxALL, 5);

    // The column keeps its width; a scroll bar takes the place it needs.
    const int scrollBarWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_controlPanel);
    // Never shorter than its scroll bar can be drawn.
    m_controlPanel->SetMinSize(wxSize(column->GetMinSize().GetWidth() + (scrollBarWidth > 0 ? scrollBarWidth : 16),
                                      ScrollBarLeastHeight(*m_controlPanel)));
    // Sets the scrolling range from the sizer's minimum without resizing the panel itself.
    m_controlPanel->FitInside();

    // The picture takes the rest of the window.
    m_imageView = new MyBitmapStatic(this, ID_IMAGE_VIEW, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // This is the picture's share in SmallestWindowSize: with the border of 5 on each side it asks
    // for 30 by 30 pixels.
    m_imageView->SetMinSize(wxSize(20, 20));
    // Neutral grey around the picture, which does not bias its colours.
    m_imageView->SetBackgroundColour(wxColour(96, 96, 96));
    // With proportion 1 against the column's 0, all extra width goes to the picture.
    mainRow->Add(m_imageView, 1, wxEXPAND | wxALL, 5);

    // Histogram channel buttons: never shown, their ids serve the
    // histogram view's context menu.
    for (int id : {ID_RED_BUTTON, ID_GREEN_BUTTON, ID_BLUE_BUTTON, ID_INTENSITY_BUTTON})
    {
        wxButton* channel = new wxButton(m_imageView, id, _("Button"));
        channel->Show(false);
        channel->Enable(false);
    }

    // A plain child in the sizer, not the frame's own status bar.
    m_statusBar = new wxStatusBar(this, ID_STATUSBAR, wxSTB_SIZEGRIP | wxBORDER_NONE);
    m_statusBar->SetBackgroundColour(wxColour(221, 221, 221));
    // The readout is as wide as its widest reading in this font, beside the
    // text margins and the size grip that share its field.
    const int readoutText = m_statusBar->GetTextExtent(_("RGB: 255,255,255")).GetWidth();
    // The bar's height stands in for the width of the grip.
    const int sizeGrip = m_statusBar->GetBestSize().GetHeight();
    // A width of -1 takes whatever is left, a positive one is fixed in pixels. With a text 100
    // wide, a border of 2 and a bar 22 high, the readout gets 100 + 4 + 8 + 22 = 134.
    const int widths[2] = {-1, readoutText + 2 * m_statusBar->GetBorderX() + 8 + sizeGrip};
    // Field 0 holds the connection message and field 1 the pixel readout, the index OnMotion
    // writes to.
    m_statusBar->SetFieldsCount(2, widths);
    m_statusBar->SetStatusText(_("Not connected"), 0);
    m_statusBar->SetStatusText(_("RGB:"), 1);
    // Added after the main row, so it lies below it. SmallestWindowSize finds the bar by its
    // window pointer in order to leave out its width.
    windowSizer->Add(m_statusBar, 0, wxEXPAND);

    // Run-time connections: the child windows' mouse and size events reach
    // the main window's handlers.
    const wxEventType shutterMouseEvents[] = {
        wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,   wxEVT_LEFT_DCLICK,   wxEVT_RIGHT_DOWN,   wxEVT_RIGHT_UP,
        wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_MOTION,
        wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL,
    };
    m_shutterReleaseButton->Connect(ID_SHUTTER_RELEASE_BUTTON, wxEVT_ENTER_WINDOW,
                                    wxMouseEventHandler(VarlenWin::OnEnterWindow), nullptr, this);
    m_shutterReleaseButton->Connect(ID_SHUTTER_RELEASE_BUTTON, wxEVT_LEAVE_WINDOW,
                                    wxMouseEventHandler(VarlenWin::OnLeaveWindow), nullptr, this);
    // The last argument of Connect makes the main window the receiver, although the button gets
    // the event. OnMouse tells only left down, left up and motion apart; the other types reach
    // ShutterActionFor as Other, along with whether any button is held.
    for (wxEventType type : shutterMouseEvents)
        m_shutterReleaseButton->Connect(ID_SHUTTER_RELEASE_BUTTON, type, wxMouseEventHandler(VarlenWin::OnMouse),
                                        nullptr, this);
    // Needed because OnMouse may capture the mouse: wx raises an assertion when a window loses its
    // capture and nothing handles this event.
    m_shutterReleaseButton->Connect(ID_SHUTTER_RELEASE_BUTTON, wxEVT_MOUSE_CAPTURE_LOST,
                                    wxMouseCaptureLostEventHandler(VarlenWin::OnShutterCaptureLost), nullptr, this);
    m_imageView->Connect(ID_IMAGE_VIEW, wxEVT_SIZE, wxSizeEventHandler(VarlenWin::OnSize), nullptr, this);
    m_imageView->Connect(ID_IMAGE_VIEW, wxEVT_RIGHT_DOWN, wxMouseEventHandler(VarlenWin::OnRightDown), nullptr,
                         this);
    // OnMotion converts positions through the screen, so the same handler serves the picture here
    // and the other windows bound below.
    m_imageView->Connect(ID_IMAGE_VIEW, wxEVT_MOTION, wxMouseEventHandler(VarlenWin::OnMotion), nullptr, this);
    // Shares its handler with the picture, so OnRightDown can be called for either view.
    m_histogramView->Connect(ID_HISTOGRAM_VIEW, wxEVT_RIGHT_DOWN, wxMouseEventHandler(VarlenWin::OnRightDown),
                             nullptr, this);
    // Motion over the rest of the window lets the on-screen shutter go and
    // clears the pixel readout; mouse events do not climb to the frame, so
    // the column, its controls and the status bar pass theirs on here. The
    // controls still get the motion themselves.
    std::vector<wxWindow*> motionSources = {m_controlPanel, m_controlColumn, m_statusBar};
    for (wxWindow* child : m_controlColumn->GetChildren())
        if (child != m_shutterReleaseButton)
            motionSources.push_back(child);
    for (wxWindow* source : motionSources)
        source->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
            // The event still names the window it came from, which OnMotion needs to convert the
            // position. Over these windows the point lies outside the picture, so the readout
            // falls back to the bare label.
            OnMotion(event);
            event.Skip();
        });

    // GTK's choices take the mouse wheel as a change of value, which would
    // write a new setting to the camera while the user only scrolls the
    // column: over a choice the wheel scrolls the column instead.
    wxScrolledWindow* scrolled = m_controlPanel;
    for (wxWindow* child : panel->GetChildren())
    {
        // The cast also matches classes derived from wxChoice. The handler does not call Skip, and
        // that is what keeps the wheel from reaching the choice and changing its value.
        if (dynamic_cast<wxChoice*>(child))
            child->Bind(wxEVT_MOUSEWHEEL, [scrolled](wxMouseEvent& event) {
                // A delta of 0 would divide by zero in the next line; 120 is the usual delta for
                // one notch.
                const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
                const int notches = event.GetWheelRotation() / delta;
                int x = 0, y = 0;
                // The view start is in scroll units, not pixels, and so is the position passed to
                // Scroll.
                scrolled->GetViewStart(&x, &y);
                // Turning the wheel away from the user gives positive notches and moves up, 3
                // units or 30 pixels each. From y = 2 one notch up gives -1, which Scroll would
                // take as "leave this axis alone"; the limit makes it 0, the top.
                scrolled->Scroll(x, std::max(0, y - notches * 3));
            });
    }

    wxAcceleratorEntry accelerators[2];
    // A second key for full screen beside the shortcut in the View menu. Both send the same id.
    accelerators[0].Set(wxACCEL_NORMAL, WXK_F11, ID_MENU_FULL_SCREEN);
    // wxACCEL_CMD is Command on macOS and Ctrl elsewhere.
    accelerators[1].Set(wxACCEL_CMD, 'D', ID_PRINT_SETUP_MENU);
    SetAcceleratorTable(wxAcceleratorTable(2, accelerators));

    // Hidden only now, after the column's width was measured with the button in it, so showing it
    // later needs no wider column. FitTheWholeColumn allows for its height separately.
    m_focusKeeper.Show(m_shutterReleaseButton, false);
}

// To be called after controls in the column are shown or hidden. Before CreateControls has run it
// does nothing.
void VarlenWin::LayOutControlColumn()
{
    if (!m_controlPanel || !m_controlColumn)
        return;
    // Controls shown or hidden change the column's height: the scrolled
    // area follows it.
    m_controlColumn->InvalidateBestSize();
    // Works from the inside out: the controls are placed first, then the panel within the scrolled
    // window, and the scroll range comes last because it depends on the resulting height.
    m_controlColumn->Layout();
    m_controlPanel->Layout();
    m_controlPanel->FitInside();
}

bool VarlenWin::ShowToolTips()
{
    return true;
}

// Ignores the name and returns an invalid bitmap, so a caller has to check IsOk before drawing
// with it.
wxBitmap VarlenWin::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

// Like GetBitmapResource, returns an invalid icon whatever the name.
wxIcon VarlenWin::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void VarlenWin::OnKeyDown(wxKeyEvent& event)
{
    // Without Skip the key would stop here, and normal key handling, including the character
    // event, would not follow.
    event.Skip();
}

// Does nothing, but CreateControls names it in a Connect call, so the two can only be removed
// together.
void VarlenWin::OnEnterWindow(wxMouseEvent&)
{
}

// Empty in the same way, and tied to its own Connect call for the leave event.
void VarlenWin::OnLeaveWindow(wxMouseEvent&)
{
}
