/*
 * Covers the display with one black canvas that serves two uses: reviewing the main window's
 * pictures, and the photobooth with its artwork, countdown text and live-view inset. A non-empty
 * artwork path makes OnPaint show the artwork, an empty one the rendered preview. Countdown text
 * and inset frames are also drawn straight onto the canvas between paints, so that they appear at
 * once. Keys, accelerators and the popup menu end in the same handlers, which check the mode and
 * then mostly pass the command to the main window.
 */
#include "photobooth/FullScreenDlg.h"

#include "camera/Camera.h"
#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/VarlenWin.h"
#include "photobooth/FullScreenGeometry.h"
#include "sdk/CameraSdk.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

// The inset's frame stream is made once and reused for every frame.
const EdsUInt64 kEvfStreamBytes = 2 * 1024 * 1024;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CFullScreenDlg, wxDialog);

// The paint and right-click entries serve the dialog itself; CreateControls binds the canvas to
// the same two handlers. The menu ids come from the popup menu and the accelerator table alike.
wxBEGIN_EVENT_TABLE(CFullScreenDlg, wxDialog)
    EVT_PAINT(CFullScreenDlg::OnPaint)
    EVT_RIGHT_DOWN(CFullScreenDlg::OnRightDown)
    EVT_KEY_DOWN(CFullScreenDlg::OnKeyDown)
    // GTK looks a key up in the accelerator table before it sends the key
    // down; the char hook comes first, so the window's own keys are decided
    // before the table, and a key passed on goes on to the table.
    EVT_CHAR_HOOK(CFullScreenDlg::OnKeyDown)
    EVT_MENU(ID_PHOTOBOOTH_SHOT, CFullScreenDlg::OnPhotoboothShotClick)
    EVT_MENU(ID_RELEASE_BUTTON, CFullScreenDlg::OnReleaseButtonClick)
    EVT_MENU(ID_PREVIEW_BUTTON, CFullScreenDlg::OnPreviewButtonClick)
    EVT_MENU(ID_MENU_BW, CFullScreenDlg::OnMenuBwClick)
    EVT_MENU(ID_MENU_DISPLAY_GRID, CFullScreenDlg::OnMenuDisplayGridClick)
    EVT_MENU(ID_MENU_FOCUS_POINTS, CFullScreenDlg::OnMenuFocusPointsClick)
    EVT_MENU(ID_PREV_IMAGE_BUTTON, CFullScreenDlg::OnPrevImageButtonClick)
    EVT_MENU(ID_NEXT_IMAGE_BUTTON, CFullScreenDlg::OnNextImageButtonClick)
    EVT_MENU(ID_DELETE_MENU, CFullScreenDlg::OnDeleteMenuClick)
    EVT_TIMER(ID_TIMER, CFullScreenDlg::OnTimer)
wxEND_EVENT_TABLE()

CFullScreenDlg::CFullScreenDlg()
{
    Init();
}

CFullScreenDlg::CFullScreenDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Both constructors run this before anything else, so the destructor finds null pointers even when
// Create or EvfOn never ran.
void CFullScreenDlg::Init()
{
    m_caption = wxString();
    m_mainWindow = nullptr;
    m_previewBitmap = nullptr;
    m_photoboothMode = false;
    m_mirrorLiveView = false;
    // Size of the last inset frame, written by DrawEvf. The artwork is cut out around it and the
    // countdown text is placed by its height.
    m_evfWidth = 0;
    m_evfHeight = 0;
    m_evfMaxHeight = 0;
    m_evfOn = false;
    m_evfImage = nullptr;
    m_evfStream = nullptr;
    m_timer.SetOwner(this, ID_TIMER);
    m_popupMenu = nullptr;
    m_canvas = nullptr;
}

bool CFullScreenDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    // Ids such as ID_RELEASE_BUTTON belong to the main window too. Blocking propagation leaves the
    // handlers here as the way a command reaches it, after their mode check.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    // Null when the parent is of another class. Camera() is then null as well, so code holding a
    // camera may use the main window without a test.
    m_mainWindow = wxDynamicCast(parent, VarlenWin);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void CFullScreenDlg::CreateControls()
{
    SetBackgroundColour(wxColour(0, 0, 0));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // Without wxWANTS_CHARS the arrow keys could be taken for dialog navigation. The full repaint
    // on resize is needed because the picture's place depends on the canvas size.
    m_canvas = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
    m_canvas->SetBackgroundColour(wxColour(0, 0, 0));
    // Nothing erases the canvas before a paint, which avoids flicker but obliges OnPaint to cover
    // the whole area itself.
    m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Paint and mouse events do not propagate from a child to its parent, so the canvas needs
    // bindings of its own.
    m_canvas->Bind(wxEVT_PAINT, &CFullScreenDlg::OnPaint, this);
    m_canvas->Bind(wxEVT_RIGHT_DOWN, &CFullScreenDlg::OnRightDown, this);
    sizer->Add(m_canvas, 1, wxEXPAND);
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    SetSize(wxGetDisplaySize());
    Centre(wxBOTH);
    // The canvas takes the whole area now, before the first drawing.
    Layout();

    // These keys become menu commands with the popup menu's ids. OnKeyDown sees a key first, and
    // only those it skips get this far, such as the arrows, Delete and the function keys.
    wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_F4, ID_PHOTOBOOTH_SHOT},
        {wxACCEL_NORMAL, WXK_F8, ID_RELEASE_BUTTON},
        {wxACCEL_NORMAL, WXK_SPACE, ID_RELEASE_BUTTON},
        {wxACCEL_NORMAL, WXK_LEFT, ID_PREV_IMAGE_BUTTON},
        {wxACCEL_NORMAL, WXK_RIGHT, ID_NEXT_IMAGE_BUTTON},
        {wxACCEL_NORMAL, WXK_DELETE, ID_DELETE_MENU},
        {wxACCEL_NORMAL, WXK_F9, ID_PREVIEW_BUTTON},
        {wxACCEL_CMD, 'B', ID_MENU_BW},
        {wxACCEL_CMD, 'F', ID_MENU_FOCUS_POINTS},
        {wxACCEL_CMD, 'G', ID_MENU_DISPLAY_GRID},
    };
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(entries), entries));
}

bool CFullScreenDlg::ShowToolTips()
{
    return true;
}

wxBitmap CFullScreenDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CFullScreenDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// The queued call runs once the modal loop is turning, when the window is on screen: it moves the
// window to the display's corner and gives the canvas the focus again.
int CFullScreenDlg::ShowModal()
{
    m_canvas->SetFocus();
    CallAfter([this] {
        Move(wxPoint(0, 0));
        m_canvas->SetFocus();
    });
    return wxDialog::ShowModal();
}

CFullScreenDlg::~CFullScreenDlg()
{
    // Live view goes off only when the inset switched it on: a live-view
    // window running beside a review keeps its stream.
    if (m_evfOn && Camera())
        Camera()->EvfOn(false);
    // Stream and image are tested separately, as EvfOn can end with a stream but no image
    // reference.
    if (m_evfStream)
        EdsRelease(m_evfStream);
    if (m_evfImage)
        EdsRelease(m_evfImage);
    m_evfStream = nullptr;
    m_evfImage = nullptr;
    delete m_previewBitmap;
    delete m_popupMenu;
    m_timer.Stop();
}

// Asked for anew at each use and never stored, because the main window's camera object can go away
// while this window is open. Callers have to expect null.
CCamera* CFullScreenDlg::Camera() const
{
    return m_mainWindow ? m_mainWindow->m_cameraObject : nullptr;
}

// Renders the main window's current picture at this window's size. The old bitmap goes first and
// the pointer is cleared, so if no new one comes OnPaint finds null and paints black.
void CFullScreenDlg::DisplayJpeg()
{
    delete m_previewBitmap;
    m_previewBitmap = nullptr;
    if (!m_mainWindow)
        return;
    const wxSize client = GetClientSize();
    // GetPreview fills a histogram as well; nothing here shows it.
    Histogram scratch;
    if (m_photoboothMode)
    {
        // The photobooth has its own black-and-white setting, separate from the one used in
        // review.
        m_previewBitmap =
            m_mainWindow->GetPreview(this, client.x, client.y, scratch, nullptr, m_mainWindow->m_photobooth.bw);
        if (m_previewBitmap && m_mirrorLiveView)
        {
            // Flipped left to right to match a mirrored live view. A wxBitmap cannot be mirrored
            // itself, hence the detour through wxImage.
            const wxImage mirrored = m_previewBitmap->ConvertToImage().Mirror(true);
            delete m_previewBitmap;
            m_previewBitmap = new wxBitmap(mirrored);
        }
    }
    else
    {
        m_previewBitmap =
            m_mainWindow->GetPreview(this, client.x, client.y, scratch, nullptr, m_mainWindow->m_blackAndWhite);
    }
    m_canvas->Refresh(false);
}

// Sets the photobooth artwork. The path already shown is not loaded again; an empty, missing or
// unreadable one ends the artwork without asking for a repaint here.
void CFullScreenDlg::PhotoboothImage(wxString path, bool)
{
    if (path == m_screenImagePath)
        return;
    // Cleared before the checks, so each failing return leaves it empty: OnPaint then turns to the
    // preview and OnTimer draws no inset.
    m_screenImagePath = wxString();
    if (path.empty() || !wxFileExists(path))
        return;
    // A temporary, so an unreadable file keeps the last artwork behind the text.
    wxBitmap loaded;
    {
        // Keeps wxWidgets from reporting an unreadable file in a message over the full-screen
        // window.
        wxLogNull quiet;
        if (!loaded.LoadFile(path, wxBITMAP_TYPE_JPEG) || !loaded.IsOk())
            return;
    }
    m_screenImage = loaded;
    m_screenImagePath = path;
    if (m_screenImage.GetHeight() <= 0)
        return;
    // With the inset on screen only the area around it is drawn, so the live frame is not wiped
    // until the next tick.
    if (InsetShowing())
    {
        wxClientDC dc(m_canvas);
        DrawScreenImageAroundInset(dc);
    }
    else
    {
        m_canvas->Refresh(false);
    }
}

// Text is drawn at once rather than at the next paint, and kept so that OnPaint can put it back.
// An empty text invalidates just its band, and OnPaint restores what lies beneath.
void CFullScreenDlg::PhotoboothText(wxString text)
{
    m_photoboothText = text;
    if (!text.empty())
    {
        wxClientDC dc(m_canvas);
        DrawPhotoboothText(dc);
        return;
    }
    const wxRect band = CountdownTextBand(GetClientSize(), m_evfOn, m_evfHeight);
    m_canvas->RefreshRect(band, false);
}

// Composes the band off screen and copies it in one go, so a changing countdown does not flicker.
void CFullScreenDlg::DrawPhotoboothText(wxDC& dc)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0 || !m_mainWindow)
        return;
    // The buffer is as large as the canvas, so both share coordinates and the band needs no
    // shifting. It is made anew only when the size changes.
    if (!m_textBuffer.IsOk() || m_textBuffer.GetSize() != client)
        m_textBuffer = wxBitmap(client.x, client.y);

    wxMemoryDC buffer(m_textBuffer);
    const wxRect band = CountdownTextBand(client, m_evfOn, m_evfHeight);
    // Artwork behind the text where there is some, black elsewhere.
    buffer.SetBrush(*wxBLACK_BRUSH);
    buffer.SetPen(*wxBLACK_PEN);
    buffer.DrawRectangle(band);
    if (m_screenImage.IsOk())
    {
        // The artwork is taken as lying unscaled at the top-left corner. For a band at (0,900) of
        // 1920x180 and artwork of 1600x1000, the overlap is 1600x100 at (0,900), and the rest of
        // the band stays black.
        const wxRect artwork = band.Intersect(wxRect(wxPoint(0, 0), m_screenImage.GetSize()));
        if (artwork.width > 0 && artwork.height > 0)
        {
            wxMemoryDC source(m_screenImage);
            buffer.Blit(artwork.GetPosition(), artwork.GetSize(), &source, artwork.GetPosition());
        }
    }

    buffer.SetTextForeground(m_mainWindow->m_photobooth.msgColour);
    buffer.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    buffer.SetFont(m_mainWindow->m_photobooth.msgFont);
    const wxString shown = _(" ") + m_photoboothText + _(" ");
    const wxSize extent = buffer.GetTextExtent(shown);
    buffer.DrawText(shown, CountdownTextPosition(client, extent, m_evfOn, m_evfHeight));

    dc.Blit(band.GetPosition(), band.GetSize(), &buffer, band.GetPosition());
}

// Starts the live-view inset. Without a connected camera that has live view nothing happens.
void CFullScreenDlg::EvfOn()
{
    CCamera* camera = Camera();
    if (!camera || !camera->LiveViewModels())
        return;
    camera->EvfOn(true);
    // The request alone proves nothing, so the camera's state is read back before going on.
    if (!camera->EvfOn())
        return;
    // Set before the stream is made: if that fails, the destructor still switches live view off.
    m_evfOn = true;
    if (EdsCreateMemoryStream(kEvfStreamBytes, &m_evfStream) != kEdsErr_OK)
    {
        m_evfStream = nullptr;
        return;
    }
    if (EdsCreateEvfImageRef(m_evfStream, &m_evfImage) != kEdsErr_OK)
        m_evfImage = nullptr;
    // The interval is shared with the live-view window, so the adjusted value applies there too.
    CEvfDialog::ms_evfIntervalInMS = InsetIntervalMs(CEvfDialog::ms_evfIntervalInMS);
    m_timer.Start(CEvfDialog::ms_evfIntervalInMS, wxTIMER_CONTINUOUS);
}

// Fetches one inset frame per tick. Ticks pass unused while there is no artwork, while a picture
// downloads and while a shot is in progress. A failed download leaves the previous frame on
// screen.
void CFullScreenDlg::OnTimer(wxTimerEvent&)
{
    CCamera* camera = Camera();
    if (!camera || !m_evfImage || m_screenImagePath.empty() || camera->IsDownloading() ||
        m_mainWindow->m_shotInProgress)
        return;
    if (EdsDownloadEvfImage(camera->m_camera, m_evfImage) == kEdsErr_OK)
        DrawEvf();
}

void CFullScreenDlg::DrawEvf()
{
    void* bytes = nullptr;
    EdsUInt64 length = 0;
    // The bytes belong to the stream and are overwritten by the next download, so they are decoded
    // right here and not freed.
    if (EdsGetPointer(m_evfStream, &bytes) != kEdsErr_OK || !bytes)
        return;
    if (EdsGetLength(m_evfStream, &length) != kEdsErr_OK)
        return;
    wxBitmap* frame = nullptr;
    try
    {
        frame = jpeg_to_bitmap(static_cast<const unsigned char*>(bytes), static_cast<unsigned long>(length), nullptr,
                               InsetRotation(m_mainWindow->m_orientationSetting), 10000, m_evfMaxHeight,
                               m_mainWindow->m_blackAndWhite, 0, m_mirrorLiveView);
    }
    catch (const wxString&)
    {
        return;  // a damaged frame is skipped; the next tick tries again
    }
    if (!frame)
        return;
    // Recorded before drawing, so the artwork cut-out and the text band follow the newest frame.
    m_evfWidth = frame->GetWidth();
    m_evfHeight = frame->GetHeight();
    {
        wxClientDC dc(m_canvas);
        dc.DrawBitmap(*frame, InsetPosition(GetClientSize(), frame->GetSize()));
    }
    delete frame;
}

// Source and target coordinates are the same, so the artwork sits at the canvas's top-left corner.
// The inset's own area is left to DrawEvf.
void CFullScreenDlg::DrawScreenImageAroundInset(wxDC& dc)
{
    if (!m_screenImage.IsOk())
        return;
    wxMemoryDC source(m_screenImage);
    for (const wxRect& part :
         ScreenImageAroundInset(GetClientSize(), m_screenImage.GetSize(), wxSize(m_evfWidth, m_evfHeight)))
        dc.Blit(part.GetPosition(), part.GetSize(), &source, part.GetPosition());
}

// The bands around the picture take the brush and pen already set in the DC, so the caller has to
// make both black first, as OnPaint does.
void CFullScreenDlg::DrawCentred(wxDC& dc, const wxBitmap& bitmap)
{
    const CentredPicture placed = CentrePicture(GetClientSize(), bitmap.GetSize());
    dc.DrawBitmap(bitmap, placed.at);
    for (const wxRect& band : placed.blackBands)
        dc.DrawRectangle(band);
}

void CFullScreenDlg::OnPaint(wxPaintEvent& event)
{
    auto* painted = wxDynamicCast(event.GetEventObject(), wxWindow);
    // A paint DC is created even for the window beneath the canvas: without one its area would
    // stay invalid and paint events would keep coming.
    wxPaintDC dc(painted ? painted : this);
    // The window itself lies under the canvas, which shows everything.
    if (painted != m_canvas)
        return;
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    const wxSize client = GetClientSize();

    // Artwork comes before the preview picture, and black fills in when there is neither.
    if (!m_screenImagePath.empty() && m_screenImage.IsOk() && m_screenImage.GetHeight() > 0)
    {
        if (InsetShowing())
            DrawScreenImageAroundInset(dc);
        else
            DrawCentred(dc, m_screenImage);
    }
    else
    {
        if (m_previewBitmap && m_previewBitmap->IsOk())
            DrawCentred(dc, *m_previewBitmap);
        else
            dc.DrawRectangle(0, 0, client.x, client.y);
        // Only a review shows the main window's title, in the top-left corner over the picture.
        if (!m_photoboothMode && m_mainWindow)
        {
            dc.SetTextForeground(wxColour(160, 160, 0));
            dc.DrawText(m_mainWindow->GetCaption(), 0, 0);
        }
    }
    // Drawn last, since the picture has just been painted over the band.
    if (!m_photoboothText.empty())
        DrawPhotoboothText(dc);
}

// The caller owns the menu. Ticks and greyed entries are fixed when it is built, so each right
// click needs a new one.
wxMenu* CFullScreenDlg::BuildPopupMenu() const
{
    auto* menu = new wxMenu;
    if (!m_mainWindow)
        return menu;
    const VarlenWin& win = *m_mainWindow;
    menu->AppendCheckItem(ID_MENU_FOCUS_POINTS, "Focus points", wxString());
    menu->Check(ID_MENU_FOCUS_POINTS, win.m_displayFocusPoints);
    // The doubled ampersand shows as one; a single one would mark a shortcut letter.
    menu->AppendCheckItem(ID_MENU_BW, "B&&W mode", wxString());
    menu->Check(ID_MENU_BW, win.m_blackAndWhite);
    menu->AppendCheckItem(ID_MENU_DISPLAY_GRID, "Display grid", wxString());
    menu->Check(ID_MENU_DISPLAY_GRID, win.m_displayGrid);

    const int count = static_cast<int>(win.m_images.GetCount());
    // A preview shot sets the index to -1, and the image entries are then left out. With 5 images
    // and index 4, "Previous" is enabled (4 > 0) and "Next" greyed (4 < 4 is false).
    if (win.m_currentImage >= 0 && win.m_currentImage < count)
    {
        menu->AppendSeparator();
        menu->Append(ID_PREV_IMAGE_BUTTON, "Previous image\tLeft", wxString());
        menu->Enable(ID_PREV_IMAGE_BUTTON, win.m_currentImage > 0);
        menu->Append(ID_NEXT_IMAGE_BUTTON, "Next image\tRight", wxString());
        menu->Enable(ID_NEXT_IMAGE_BUTTON, win.m_currentImage < count - 1);
        menu->AppendSeparator();
        menu->Append(ID_DELETE_MENU, "Delete image", wxString());
    }
    return menu;
}

// The menu is kept until the next right click or the destructor, so it outlives the command it
// sends. The canvas fills the dialog, so its mouse position also holds for the dialog.
void CFullScreenDlg::OnRightDown(wxMouseEvent& event)
{
    delete m_popupMenu;
    m_popupMenu = BuildPopupMenu();
    PopupMenu(m_popupMenu, event.GetPosition());
}

// Serves the char hook as well as key down. A key that is not skipped ends here and does not reach
// the accelerator table, so it cannot act twice.
void CFullScreenDlg::OnKeyDown(wxKeyEvent& event)
{
    wxCommandEvent command(wxEVT_MENU);
    switch (event.GetKeyCode())
    {
    case WXK_ESCAPE:
        Close();
        return;
    // Swallowed in photobooth mode too, where it does nothing.
    case WXK_SPACE:
        if (Reviewing())
        {
            wxCommandEvent blank;
            m_mainWindow->OnReleaseButtonClick(blank);
        }
        return;
    // Modifiers are not looked at, so B alone works like Ctrl+B; F and G do the same.
    case 'B':
        OnMenuBwClick(command);
        return;
    case 'F':
        OnMenuFocusPointsClick(command);
        return;
    case 'G':
        OnMenuDisplayGridClick(command);
        return;
    default:
        event.Skip();
    }
}

// The one command that needs photobooth mode; the handlers below need a review instead.
void CFullScreenDlg::OnPhotoboothShotClick(wxCommandEvent& event)
{
    if (m_photoboothMode && m_mainWindow)
        m_mainWindow->OnPhotoboothShotClick(event);
}

void CFullScreenDlg::OnReleaseButtonClick(wxCommandEvent& event)
{
    // The main window is used without a test of its own, so Reviewing() must stay false when there
    // is none. The other handlers rely on this too.
    if (Reviewing())
        m_mainWindow->OnReleaseButtonClick(event);
}

void CFullScreenDlg::OnPreviewButtonClick(wxCommandEvent& event)
{
    if (Reviewing())
        m_mainWindow->OnPreviewButtonClick(event);
}

// The flag is the main window's own, so the change outlasts this window. It has to be flipped
// before the picture is rendered again.
void CFullScreenDlg::Rerender(bool& flag)
{
    flag = !flag;
    DisplayJpeg();
}

void CFullScreenDlg::OnMenuBwClick(wxCommandEvent&)
{
    if (Reviewing())
        Rerender(m_mainWindow->m_blackAndWhite);
}

void CFullScreenDlg::OnMenuDisplayGridClick(wxCommandEvent&)
{
    if (Reviewing())
        Rerender(m_mainWindow->m_displayGrid);
}

void CFullScreenDlg::OnMenuFocusPointsClick(wxCommandEvent&)
{
    if (Reviewing())
        Rerender(m_mainWindow->m_displayFocusPoints);
}

void CFullScreenDlg::OnPrevImageButtonClick(wxCommandEvent& event)
{
    if (Reviewing())
        m_mainWindow->OnPrevImageButtonClick(event);
}

void CFullScreenDlg::OnNextImageButtonClick(wxCommandEvent& event)
{
    if (Reviewing())
        m_mainWindow->OnNextImageButtonClick(event);
}

// The popup menu offers this only with a valid current image, but the Delete key arrives without
// that check.
void CFullScreenDlg::OnDeleteMenuClick(wxCommandEvent& event)
{
    if (Reviewing())
        m_mainWindow->OnDeleteMenuClick(event);
}
