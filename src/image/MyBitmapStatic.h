#pragma once
// A plain child window that paints the bitmap its owner hands it, at the
// top-left corner: 1:1 when it fits, scaled down uniformly when it does not.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/window.h>

class wxDC;

// How a bw x bh bitmap is painted into a cw x ch client area.
struct BitmapPaintPlan
{
    bool draw = false;   // false: nothing is painted
    double scale = 1.0;  // uniform user scale, 1.0 for a bitmap that fits
};

// Pure geometry of the paint, so it can be checked without a window. A bitmap
// that fits is drawn 1:1; otherwise the smaller of cw/bw and ch/bh is the
// scale, and an empty bitmap or an empty area (scale 0) draws nothing.
BitmapPaintPlan PlanBitmapPaint(int bitmapWidth, int bitmapHeight, int clientWidth, int clientHeight);

class MyBitmapStatic : public wxWindow
{
    wxDECLARE_DYNAMIC_CLASS(MyBitmapStatic);
    wxDECLARE_EVENT_TABLE();

public:
    MyBitmapStatic();
    MyBitmapStatic(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);
    ~MyBitmapStatic() override;

    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);

    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Paints m_bitmap for a client area of the given size into dc.
    void DrawBitmapInto(wxDC& dc, const wxSize& clientSize) const;

    void OnPaint(wxPaintEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);

    // Owned by whoever installs it: replaced, refreshed and deleted by the
    // owner, never by this window.
    wxBitmap* m_bitmap;

private:
    void Init();
};
