/*
 * Runs the live-view window: it lays out a picture pane, a navigator, a histogram and the shooting
 * controls, then polls the camera for frames on a timer. ShowEvf creates the SDK stream and image,
 * starts the timer and turns live view on; each tick of OnTimer downloads into that image and
 * calls DrawEvf when the download succeeds. OnCloseWindow undoes this in turn, and the dialog is
 * only hidden, so it can be shown again. The camera is reached through m_mainWindow, which may be
 * null, and releases and previews are passed on to that window. m_framesPaused keeps ticks from
 * nesting inside one another.
 */
#include "liveview/EvfDialog.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "image/MyBitmapStatic.h"
#include "liveview/LensDriveButtons.h"
#include "liveview/LiveViewOverlays.h"
#include "mainwindow/VarlenWin.h"
#include "mainwindow/WindowGeometry.h"
#include "sdk/CameraSdk.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <cstring>

wxRect CEvfDialog::ms_windowPos(200, 100, 617, 535);
// In milliseconds. ShowEvf raises a smaller value to kMinimumFrameIntervalMs and stores it back
// here.
int CEvfDialog::ms_evfIntervalInMS = 100;
bool CEvfDialog::ms_evfMirror = false;
bool CEvfDialog::ms_showControls = true;
bool CEvfDialog::ms_evfIntensity = true;
bool CEvfDialog::ms_evfRed = true;
bool CEvfDialog::ms_evfGreen = true;
bool CEvfDialog::ms_evfBlue = true;
int CEvfDialog::ms_focusStackingNumShots = 10;
int CEvfDialog::ms_focusStackingSteps = 3;

namespace {
// The camera refuses live-view polling faster than this.
const int kMinimumFrameIntervalMs = 50;
// An autofocus started from the menu is stopped once this many whole
// seconds have passed.
const time_t kAutofocusSeconds = 3;
}

wxIMPLEMENT_DYNAMIC_CLASS(CEvfDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CEvfDialog, wxDialog)
    EVT_CLOSE(CEvfDialog::OnCloseWindow)
    EVT_MOUSEWHEEL(CEvfDialog::OnMouseWheel)
    EVT_KEY_DOWN(CEvfDialog::OnKeyDown)
    EVT_CHAR_HOOK(CEvfDialog::OnCharHook)
    EVT_BUTTON(ID_EVF_RELEASE_BUTTON, CEvfDialog::OnEvfReleaseButtonClick)
    EVT_BUTTON(ID_EVF_PREVIEW_BUTTON, CEvfDialog::OnEvfPreviewButtonClick)
    EVT_CHECKBOX(ID_EVF_HISTOGRAM_CHECKBOX, CEvfDialog::OnEvfHistogramCheckboxClick)
    EVT_CHECKBOX(ID_EVF_DOF_CHECKBOX, CEvfDialog::OnEvfDofPreviewCheckboxClick)
    EVT_CHECKBOX(ID_EVF_ZOOM_CHECKBOX, CEvfDialog::OnEvfZoomCheckboxClick)
    EVT_BUTTON(ID_EVF_NEAR3_BUTTON, CEvfDialog::OnEvfNear3ButtonClick)
    EVT_BUTTON(ID_EVF_NEAR2_BUTTON, CEvfDialog::OnEvfNear2ButtonClick)
    EVT_BUTTON(ID_EVF_NEAR1_BUTTON, CEvfDialog::OnEvfNear1ButtonClick)
    EVT_BUTTON(ID_EVF_FAR1_BUTTON, CEvfDialog::OnEvfFar1ButtonClick)
    EVT_BUTTON(ID_EVF_FAR2_BUTTON, CEvfDialog::OnEvfFar2ButtonClick)
    EVT_BUTTON(ID_EVF_FAR3_BUTTON, CEvfDialog::OnEvfFar3ButtonClick)
    EVT_TIMER(ID_EVF_TIMER, CEvfDialog::OnTimer)
    EVT_MENU(ID_EVF_MIRROR_MENU, CEvfDialog::OnMirror)
    EVT_MENU(ID_EVF_CAMERA_AF_MENU, CEvfDialog::OnCameraAF)
    EVT_MENU(ID_EVF_LIVE_VIEW_AF_MENU, CEvfDialog::OnLiveViewAF)
    EVT_MENU(ID_EVF_FOCUS_STACKING_MENU, CEvfDialog::OnFocusStacking)
    EVT_MENU(ID_EVF_LCD_MENU, CEvfDialog::OnToggleLcdDisplay)
wxEND_EVENT_TABLE()
// clang-format on

CEvfDialog::CEvfDialog()
{
    Init();
}

CEvfDialog::CEvfDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// The panes do not own their bitmaps, so they are deleted here. The panes themselves are child
// windows, destroyed later by the base class, which is why each pointer is cleared: no pane is
// left with a deleted bitmap. The pane pointers are null when Create was never called.
CEvfDialog::~CEvfDialog()
{
    m_timer.Stop();
    ReleaseStream();
    for (MyBitmapStatic* pane : {m_picture, m_navigator, m_liveHistogram})
    {
        if (pane)
        {
            delete pane->m_bitmap;
            pane->m_bitmap = nullptr;
        }
    }
    delete m_popupMenu;
}

// Runs in both constructors before any control exists. CreateControls reads m_showHistogram from
// here for the checkbox, so calling Init after Create would lose the control pointers.
void CEvfDialog::Init()
{
    m_picture = nullptr;
    m_navigator = nullptr;
    m_histogramCheckBox = nullptr;
    m_dofCheckBox = nullptr;
    m_zoomCheckBox = nullptr;
    m_liveHistogram = nullptr;
    m_mainWindow = nullptr;
    m_afStartTime = 0;
    m_evfImage = nullptr;
    m_evfStream = nullptr;
    m_running = false;
    // The id ties the timer to the EVT_TIMER entry; with another id the ticks would never reach
    // OnTimer.
    m_timer.SetOwner(this, ID_EVF_TIMER);
    m_zoomPosition = wxPoint(0, 0);
    m_dragStartZoomPosition = wxPoint(0, 0);
    m_dragStartMouse = wxPoint(0, 0);
    m_histogramAllowed = true;
    m_zoomed = false;
    m_showHistogram = true;
    m_sensorWidth = 0;
    m_sensorHeight = 0;
    m_popupMenu = nullptr;
    m_focusStackingDialog = nullptr;
    m_frameZoom = 1;
    // Four runs of kLiveHistogramLevels counts, all zero until a frame's histogram has been read.
    m_histogramCounts.assign(kLiveHistogramLevels * 4, 0);
    m_framesPaused = false;
}

bool CEvfDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    // Command events that nothing here handles stop at the dialog instead of travelling on to the
    // parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // The window keeps its stored size, but never cuts off its own controls:
    // GTK's buttons are wider than the row was first laid out for.
    SetMinClientSize(GetSizer()->CalcMin());
    // Centring overrides the position passed in; the stored one takes effect only through
    // RestoreWindowRect.
    CentreOnScreen();
    return true;
}

// Sets the sizer that Create measures straight afterwards for the minimum size. The order in which
// controls are created is also their Tab order.
void CEvfDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_picture = new MyBitmapStatic(this, ID_EVF_PICTURE, wxDefaultPosition, wxSize(20, 20), wxBORDER_NONE);
    // Neutral grey until the first frame arrives.
    m_picture->SetBackgroundColour(wxColour(96, 96, 96));
    // Proportion 1 against the bottom row's 0: all extra height goes to the picture.
    top->Add(m_picture, 1, wxEXPAND);

    wxBoxSizer* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottomRow, 0, wxEXPAND | wxTOP, 5);

    m_navigator = new MyBitmapStatic(this, ID_EVF_NAVIGATOR, wxDefaultPosition, wxSize(100, 100), wxBORDER_NONE);
    bottomRow->Add(m_navigator, 0, wxALIGN_CENTER_VERTICAL);

    wxBoxSizer* controlColumn = new wxBoxSizer(wxVERTICAL);
    bottomRow->Add(controlColumn, 1, wxALIGN_BOTTOM);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    controlColumn->Add(buttonRow, 0, wxEXPAND);
    buttonRow->Add(new wxButton(this, ID_EVF_RELEASE_BUTTON, _("Release")), 0, wxALIGN_BOTTOM | wxALL, 5);
    buttonRow->Add(new wxButton(this, ID_EVF_PREVIEW_BUTTON, _("Preview")), 0, wxALIGN_BOTTOM | wxALL, 5);
    // A stretching spacer that pushes the checkboxes to the right end of the row.
    buttonRow->Add(5, 5, 1);

    wxBoxSizer* checkColumn = new wxBoxSizer(wxVERTICAL);
    buttonRow->Add(checkColumn, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_histogramCheckBox = new wxCheckBox(this, ID_EVF_HISTOGRAM_CHECKBOX, _("Histogram"));
    m_histogramCheckBox->SetValue(m_showHistogram);
    checkColumn->Add(m_histogramCheckBox, 0, wxLEFT | wxRIGHT, 5);
    m_dofCheckBox = new wxCheckBox(this, ID_EVF_DOF_CHECKBOX, _("DoF preview"));
    checkColumn->Add(m_dofCheckBox, 0, wxLEFT | wxRIGHT, 5);
    m_zoomCheckBox = new wxCheckBox(this, ID_EVF_ZOOM_CHECKBOX, _("Zoom"));
    checkColumn->Add(m_zoomCheckBox, 0, wxLEFT | wxRIGHT, 5);

    wxBoxSizer* lensRow = new wxBoxSizer(wxHORIZONTAL);
    controlColumn->Add(lensRow, 0, wxALIGN_CENTER_HORIZONTAL);
    AddLensDriveButtons(this, lensRow);

    m_liveHistogram =
        new MyBitmapStatic(this, ID_EVF_HISTOGRAM_VIEW, wxDefaultPosition, wxSize(180, 100), wxBORDER_NONE);
    bottomRow->Add(m_liveHistogram, 0, wxALIGN_CENTER_VERTICAL);

    // The panes' mouse goes to the window's handlers, for each pane's id only.
    for (MyBitmapStatic* pane : {m_picture, m_navigator})
    {
        const int id = pane->GetId();
        // Button and motion events are not passed up to a parent window, so the dialog has to bind
        // to the panes themselves.
        pane->Bind(wxEVT_LEFT_DOWN, &CEvfDialog::OnLeftDown, this, id);
        pane->Bind(wxEVT_LEFT_UP, &CEvfDialog::OnLeftUp, this, id);
        pane->Bind(wxEVT_LEFT_DCLICK, &CEvfDialog::OnLeftDClick, this, id);
        pane->Bind(wxEVT_MOTION, &CEvfDialog::OnMotion, this, id);
        pane->Bind(wxEVT_MOUSEWHEEL, &CEvfDialog::OnMouseWheel, this, id);
        pane->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CEvfDialog::OnMouseCaptureLost, this, id);
    }
    m_picture->Bind(wxEVT_RIGHT_DOWN, &CEvfDialog::OnRightDown, this, ID_EVF_PICTURE);
    m_liveHistogram->Bind(wxEVT_MOUSEWHEEL, &CEvfDialog::OnMouseWheel, this, ID_EVF_HISTOGRAM_VIEW);

    wxAcceleratorEntry entries[2];
    entries[0].Set(wxACCEL_NORMAL, WXK_SPACE, ID_EVF_RELEASE_BUTTON);
    // Shares its id with the menu command, so the shortcut works even before the popup menu has
    // been built.
    entries[1].Set(wxACCEL_CMD, 'D', ID_EVF_LCD_MENU);
    SetAcceleratorTable(wxAcceleratorTable(2, entries));
}

bool CEvfDialog::ShowToolTips()
{
    return true;
}

wxBitmap CEvfDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CEvfDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Looked up afresh on each call rather than stored, so callers must test for null every time.
CCamera* CEvfDialog::Camera() const
{
    return m_mainWindow ? m_mainWindow->m_cameraObject : nullptr;
}

bool CEvfDialog::IsFocusStacking() const
{
    return m_focusStackingDialog != nullptr;
}

// Clearing both pointers lets ShowEvf, the close handler and the destructor each call this without
// releasing anything twice. It also makes a late tick skip its download.
void CEvfDialog::ReleaseStream()
{
    if (m_evfStream)
        EdsRelease(m_evfStream);
    if (m_evfImage)
        EdsRelease(m_evfImage);
    m_evfStream = nullptr;
    m_evfImage = nullptr;
}

// Without a camera the window still opens and counts as running, but no stream, timer or live view
// is started.
void CEvfDialog::ShowEvf()
{
    Show(true);
    Raise();
    m_running = true;
    CCamera* camera = Camera();
    if (!camera)
        return;

    // The window may already be open with a stream and image of its own; they would leak if they
    // were simply overwritten.
    ReleaseStream();
    if (EdsCreateMemoryStream(1024, &m_evfStream) == kEdsErr_OK)
    {
        EdsCreateEvfImageRef(m_evfStream, &m_evfImage);
        // A stored interval of 20 becomes 50, while the default of 100 stays as it is.
        if (ms_evfIntervalInMS < kMinimumFrameIntervalMs)
            ms_evfIntervalInMS = kMinimumFrameIntervalMs;
        m_timer.Start(ms_evfIntervalInMS, wxTIMER_CONTINUOUS);
    }
    else
    {
        // The timer is not started here. Should it still run from an earlier showing, its ticks
        // find m_evfImage null and fetch nothing.
        m_evfStream = nullptr;
    }
    camera->EvfOn(true);
    m_histogramAllowed = camera->EvfAllowHistogram();
    m_focusKeeper.Show(m_histogramCheckBox, m_histogramAllowed);
    if (m_mainWindow)
        m_mainWindow->UpdateSettings(0x404);
}

void CEvfDialog::RestoreWindowRect()
{
    SetSize(StoredRectOnDisplay(ms_windowPos, *this, GetMinSize()));
}

void CEvfDialog::KeepWindowRect()
{
    ms_windowPos = RectToKeep(ms_windowPos, wxRect(GetScreenPosition(), GetSize()), IsShown(), IsMaximized(),
                              IsIconized());
}

void CEvfDialog::OnCloseWindow(wxCloseEvent& event)
{
    // Ticks end before live view and the stream go. One already queued is turned away by m_running
    // or the null image.
    m_timer.Stop();
    EndDrag(m_picture);
    EndDrag(m_navigator);
    if (CCamera* camera = Camera())
        camera->EvfOn(false);
    ReleaseStream();
    m_running = false;
    if (m_mainWindow)
        m_mainWindow->UpdateSettings(0x404);
    // Must come before the default handling hides the window, because a hidden window's rectangle
    // is not kept.
    KeepWindowRect();
    // The dialog's default close handling hides it; it is kept for reuse.
    event.Skip();
}

void CEvfDialog::OnTimer(wxTimerEvent&)
{
    CCamera* camera = Camera();
    // A non-null camera implies a non-null m_mainWindow, as Camera() shows, so the camera test has
    // to come first.
    if (!camera || !m_running || camera->IsDownloading() || m_mainWindow->m_shotInProgress || m_framesPaused)
        return;
    // A release inside the focus-stacking step may wait in a message box,
    // whose loop delivers further ticks: those pass until this one is done.
    m_framesPaused = true;
    // Whole seconds are compared: an autofocus started in second 100 is stopped by the first tick
    // in second 104, so it runs for more than three seconds. Ticks turned away above delay the
    // stop further.
    if (m_afStartTime != 0 && Clock::Now() > m_afStartTime + kAutofocusSeconds)
    {
        EdsSendCommand(camera->m_camera, kEdsCameraCommand_DoEvfAf, 0);
        // Back to 0, so the stop command is sent once and not on every later tick.
        m_afStartTime = 0;
    }
    // A failed download is no error here: the last picture stays and the next tick tries again.
    if (m_evfImage && EdsDownloadEvfImage(camera->m_camera, m_evfImage) == kEdsErr_OK)
        DrawEvf();
    // Every path after the flag is set must reach this line; an early return in between would stop
    // the frames for good.
    m_framesPaused = false;
}

void CEvfDialog::OnKeyDown(wxKeyEvent& event)
{
    // Reached only while the window itself has the focus; with a control
    // focused, Space goes to the accelerator.
    if (event.GetKeyCode() == WXK_SPACE && m_mainWindow)
    {
        // The main window's handler takes a command event, and only a key event is at hand.
        wxCommandEvent blank;
        m_mainWindow->OnReleaseButtonClick(blank);
        return;
    }
    event.Skip();
}

void CEvfDialog::OnCharHook(wxKeyEvent& event)
{
    // Esc closes whatever has the focus: a dialog without a cancel button
    // would ignore it, and key-down never reaches the window from a child.
    if (event.GetKeyCode() == WXK_ESCAPE)
    {
        // An unforced close that goes through OnCloseWindow, so Esc cleans up just as the close
        // box does.
        Close(false);
        return;
    }
    // Without this no other key would get past the hook to the controls or the accelerators.
    event.Skip();
}

void CEvfDialog::OnEvfReleaseButtonClick(wxCommandEvent& event)
{
    if (m_mainWindow)
        m_mainWindow->OnReleaseButtonClick(event);
}

void CEvfDialog::OnEvfPreviewButtonClick(wxCommandEvent& event)
{
    if (m_mainWindow)
        m_mainWindow->OnPreviewButtonClick(event);
}


void CEvfDialog::ReleaseWithFramesPaused(wxCommandEvent& event)
{
    // The earlier value is restored, not simply false: called from within a tick, the flag is
    // already set and must stay so until OnTimer clears it.
    const bool paused = m_framesPaused;
    m_framesPaused = true;
    OnEvfReleaseButtonClick(event);
    m_framesPaused = paused;
}
