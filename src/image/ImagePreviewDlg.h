#pragma once
// The 100 % image preview: a modeless, resizable window showing the current
// picture at its own pixel size in a scrolled area, panned with the scroll
// bars or by dragging the picture with the left mouse button.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxScrolledWindow;
class MyBitmapStatic;

class CImagePreviewDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CImagePreviewDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_IMAGE_PREVIEW_DIALOG = 10141,
        ID_PREVIEW_BITMAP = 10142,
        ID_PREVIEW_SCROLLED_WINDOW = 10143,
    };

    CImagePreviewDlg();
    CImagePreviewDlg(wxWindow* parent, int id = ID_IMAGE_PREVIEW_DIALOG,
                     const wxString& caption = "Image Preview",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CImagePreviewDlg() override;

    bool Create(wxWindow* parent, int id = ID_IMAGE_PREVIEW_DIALOG,
                const wxString& caption = "Image Preview",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    // Decodes the file bytes (kept by the caller) at full size, turned by
    // rotation degrees, and shows them; on any failure the old picture stays.
    using wxDialog::Update;
    void Update(unsigned char* data, unsigned long length, int rotation);

    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxScrolledWindow* m_scrolledWindow;
    MyBitmapStatic* m_bitmapStatic;
    // Press position and view start at the last press on the picture; the
    // position is in the scrolled area's client frame, which stays put while
    // the area scrolls, so the picture follows the mouse.
    int m_dragStartX;
    int m_dragStartY;
    int m_dragViewStartX;
    int m_dragViewStartY;

private:
    void Init();
    wxPoint PositionInScrolledArea(const wxMouseEvent& event) const;
    void ReleasePictureCapture();
};
