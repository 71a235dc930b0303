#include "image/ImagePreviewDlg.h"

#include "image/JpegDecoder.h"
#include "image/MyBitmapStatic.h"
#include "image/DialogKeys.h"

#include <wx/scrolwin.h>

#include <algorithm>

// So large that no camera picture is ever scaled down.
static const int kFullSizeBox = 100000;

wxIMPLEMENT_DYNAMIC_CLASS(CImagePreviewDlg, wxDialog);

// Empty: the picture's mouse handlers are connected when it is created.
wxBEGIN_EVENT_TABLE(CImagePreviewDlg, wxDialog)
wxEND_EVENT_TABLE()

CImagePreviewDlg::CImagePreviewDlg()
{
    Init();
}

CImagePreviewDlg::CImagePreviewDlg(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

CImagePreviewDlg::~CImagePreviewDlg()
{
    if (m_bitmapStatic)
    {
        ReleasePictureCapture();
        delete m_bitmapStatic->m_bitmap;
        m_bitmapStatic->m_bitmap = nullptr;
    }
}

void CImagePreviewDlg::Init()
{
    m_scrolledWindow = nullptr;
    m_bitmapStatic = nullptr;
    m_dragStartX = 0;
    m_dragStartY = 0;
    m_dragViewStartX = 0;
    m_dragViewStartY = 0;
}

bool CImagePreviewDlg::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    KeepDialogKeys(*this);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void CImagePreviewDlg::CreateControls()
{
    m_scrolledWindow = new wxScrolledWindow(this, ID_PREVIEW_SCROLLED_WINDOW, wxDefaultPosition,
                                            wxSize(100, 100), wxHSCROLL | wxVSCROLL | wxBORDER_NONE, "panel");
    m_scrolledWindow->SetScrollbars(1, 1, 0, 0, 0, 0);

    m_bitmapStatic = new MyBitmapStatic(m_scrolledWindow, ID_PREVIEW_BITMAP, wxDefaultPosition,
                                        wxSize(100, 100), wxBORDER_NONE);
    m_bitmapStatic->Bind(wxEVT_LEFT_DOWN, &CImagePreviewDlg::OnLeftDown, this, ID_PREVIEW_BITMAP);
    m_bitmapStatic->Bind(wxEVT_LEFT_UP, &CImagePreviewDlg::OnLeftUp, this, ID_PREVIEW_BITMAP);
    m_bitmapStatic->Bind(wxEVT_MOTION, &CImagePreviewDlg::OnMotion, this, ID_PREVIEW_BITMAP);
    // A box opened mid-drag takes the capture away; wx insists it is handled.
    m_bitmapStatic->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CImagePreviewDlg::OnCaptureLost, this, ID_PREVIEW_BITMAP);
}

void CImagePreviewDlg::Update(unsigned char* data, unsigned long length, int rotation)
{
    if (!m_bitmapStatic)
        return;
    try
    {
        wxBitmap* bitmap = jpeg_to_bitmap(data, length, nullptr, rotation, kFullSizeBox, kFullSizeBox,
                                          false, 0, false);
        if (!bitmap)
            return;
        if (!bitmap->IsOk())
        {
            delete bitmap;
            return;
        }
        delete m_bitmapStatic->m_bitmap;
        m_bitmapStatic->m_bitmap = bitmap;
        m_bitmapStatic->SetClientSize(bitmap->GetWidth(), bitmap->GetHeight());
        m_bitmapStatic->Refresh(true);
        m_scrolledWindow->SetVirtualSize(bitmap->GetWidth(), bitmap->GetHeight());
    }
    catch (...)
    {
        // A picture that cannot be decoded leaves the last one in place, silently.
    }
}

wxPoint CImagePreviewDlg::PositionInScrolledArea(const wxMouseEvent& event) const
{
    // The picture sits at the area's origin, so its own coordinates are the
    // area's unscrolled ones.
    return m_scrolledWindow->CalcScrolledPosition(event.GetPosition());
}

void CImagePreviewDlg::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint press = PositionInScrolledArea(event);
    m_dragStartX = press.x;
    m_dragStartY = press.y;
    m_scrolledWindow->GetViewStart(&m_dragViewStartX, &m_dragViewStartY);
    if (!m_bitmapStatic->HasCapture())
        m_bitmapStatic->CaptureMouse();
}

void CImagePreviewDlg::OnMotion(wxMouseEvent& event)
{
    if (!m_bitmapStatic->HasCapture())
        return;
    const wxPoint now = PositionInScrolledArea(event);
    // Scroll() reads -1 as "leave this axis alone", so stop at the origin
    // ourselves; the far end the library clamps.
    m_scrolledWindow->Scroll(std::max(0, m_dragViewStartX + m_dragStartX - now.x),
                             std::max(0, m_dragViewStartY + m_dragStartY - now.y));
}

void CImagePreviewDlg::OnLeftUp(wxMouseEvent&)
{
    ReleasePictureCapture();
}

void CImagePreviewDlg::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone; the drag simply ends.
}

void CImagePreviewDlg::ReleasePictureCapture()
{
    if (m_bitmapStatic && m_bitmapStatic->HasCapture())
        m_bitmapStatic->ReleaseMouse();
}

bool CImagePreviewDlg::ShowToolTips()
{
    return true;
}

wxBitmap CImagePreviewDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CImagePreviewDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
