/*
 * Paints a borrowed bitmap into a child window, with the sizing decision kept apart from the
 * drawing. OnPaint opens the paint context and passes the client size to DrawBitmapInto, which
 * asks PlanBitmapPaint whether and at what scale to draw. The window holds just a pointer, so the
 * bitmap must stay alive for as long as it is installed there.
 */
#include "image/MyBitmapStatic.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

BitmapPaintPlan PlanBitmapPaint(int bitmapWidth, int bitmapHeight, int clientWidth, int clientHeight)
{
    BitmapPaintPlan plan;
    if (bitmapWidth <= clientWidth && bitmapHeight <= clientHeight)
    {
        // An empty bitmap also counts as fitting, so it has to be turned away here as well as
        // below.
        plan.draw = bitmapWidth > 0 && bitmapHeight > 0;
        return plan;
    }
    if (bitmapWidth <= 0 || bitmapHeight <= 0)
        return plan;
    // The tighter side decides. A 6000 x 4000 bitmap in a 600 x 300 area gives min(0.1, 0.075) =
    // 0.075 and is painted 450 x 300.
    const double scale = std::min(static_cast<double>(clientWidth) / bitmapWidth,
                                  static_cast<double>(clientHeight) / bitmapHeight);
    // A window not laid out yet (or squeezed to nothing) has no room: a zero
    // scale would leave the context unusable, so paint nothing instead.
    if (scale <= 0.0)
        return plan;
    plan.draw = true;
    plan.scale = scale;
    return plan;
}

wxIMPLEMENT_DYNAMIC_CLASS(MyBitmapStatic, wxWindow);

wxBEGIN_EVENT_TABLE(MyBitmapStatic, wxWindow)
    EVT_PAINT(MyBitmapStatic::OnPaint)
    EVT_RIGHT_DOWN(MyBitmapStatic::OnRightDown)
    EVT_RIGHT_UP(MyBitmapStatic::OnRightUp)
wxEND_EVENT_TABLE()

MyBitmapStatic::MyBitmapStatic()
{
    Init();
}

MyBitmapStatic::MyBitmapStatic(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

MyBitmapStatic::~MyBitmapStatic()
{
    // m_bitmap belongs to the owner.
}

void MyBitmapStatic::Init()
{
    // Painting tests this pointer, so it must be null before Create makes a window that can be
    // asked to paint.
    m_bitmap = nullptr;
}

bool MyBitmapStatic::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    wxWindow::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    return true;
}

void MyBitmapStatic::CreateControls()
{
}

bool MyBitmapStatic::ShowToolTips()
{
    return true;
}

wxBitmap MyBitmapStatic::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon MyBitmapStatic::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void MyBitmapStatic::DrawBitmapInto(wxDC& dc, const wxSize& clientSize) const
{
    if (!m_bitmap || !m_bitmap->IsOk())
        return;
    const int bw = m_bitmap->GetWidth();
    const int bh = m_bitmap->GetHeight();
    const BitmapPaintPlan plan = PlanBitmapPaint(bw, bh, clientSize.x, clientSize.y);
    if (!plan.draw)
        return;
    // The exact comparison holds: a bitmap that fits keeps the untouched default 1.0, and one that
    // does not has a side longer than the area, so its scale is below 1.
    if (plan.scale == 1.0)
    {
        dc.DrawBitmap(*m_bitmap, 0, 0, false);
        return;
    }
    wxMemoryDC source;
    source.SelectObjectAsSource(*m_bitmap);
    double oldX = 1.0, oldY = 1.0;
    dc.GetUserScale(&oldX, &oldY);
    dc.SetUserScale(plan.scale, plan.scale);
    // The sizes are logical units, so the full bw x bh is passed and the user scale shrinks it on
    // the way out.
    dc.Blit(0, 0, bw, bh, &source, 0, 0, wxCOPY, false);
    // The context belongs to the caller, who gets its own scale back.
    dc.SetUserScale(oldX, oldY);
    source.SelectObject(wxNullBitmap);
}

void MyBitmapStatic::OnPaint(wxPaintEvent&)
{
    // The paint context must be opened in every paint handler, even when
    // nothing is drawn, or GTK keeps asking for the paint.
    wxPaintDC dc(this);
    DrawBitmapInto(dc, GetClientSize());
}

void MyBitmapStatic::OnRightDown(wxMouseEvent& event)
{
    // Skipping lets wx carry on with its default handling of the click.
    event.Skip();
}

void MyBitmapStatic::OnRightUp(wxMouseEvent& event)
{
    event.Skip();
}
