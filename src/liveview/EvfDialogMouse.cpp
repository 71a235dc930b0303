// The live-view window's mouse on the picture and the navigator: a press
// or a drag moves the magnified area, a drag of the magnified view pans it,
// a double click switches the magnification.
#include "liveview/EvfDialog.h"

#include "camera/Camera.h"
#include "image/MyBitmapStatic.h"
#include "liveview/LiveViewGeometry.h"
#include "mainwindow/VarlenWin.h"
#include "sdk/CameraSdk.h"

#include <wx/checkbox.h>

namespace {

// Only the camera is told. m_zoomPosition stays unchanged until DrawEvf reads the position back
// with a frame, so the display follows what the camera reports.
void WriteZoomPosition(CCamera* camera, wxPoint position)
{
    if (!camera)
        return;
    EdsPoint point = {position.x, position.y};
    EdsSetPropertyData(camera->m_camera, kEdsPropID_Evf_ZoomPosition, 0, sizeof point, &point);
}

// Without a main window the orientation counts as 0.
int Orientation(const VarlenWin* window)
{
    return window ? window->m_orientationSetting : 0;
}

}  // namespace

// Each pane needs its own scale: the navigator's comes from its client area, the picture's from
// the bitmap it shows, which can differ from the pane's size. A pane that is neither gives false,
// as does a null one.
bool CEvfDialog::MoveZoomTo(wxWindow* pane, int mx, int my)
{
    if (m_sensorWidth <= 0)
        return false;
    PaneScale scale;
    if (pane == m_navigator)
    {
        const wxSize client = m_navigator->GetClientSize();
        if (!NavigatorScale(client.GetWidth(), client.GetHeight(), m_sensorWidth, m_sensorHeight, scale))
            return false;
    }
    else if (pane == m_picture && m_picture->m_bitmap)
    {
        scale = PictureScale(m_picture->m_bitmap->GetWidth(), m_picture->m_bitmap->GetHeight(),
                             Orientation(m_mainWindow));
        if (scale.across <= 0 || scale.down <= 0)
            return false;
    }
    else
    {
        return false;
    }
    // Orientation and mirroring are passed along because the mouse moves over the turned and
    // mirrored view, while the camera expects sensor coordinates.
    WriteZoomPosition(Camera(), MouseToZoomPosition(mx, my, scale, m_sensorWidth, m_sensorHeight,
                                                    Orientation(m_mainWindow), ms_evfMirror));
    return true;
}

void CEvfDialog::OnLeftDown(wxMouseEvent& event)
{
    if (m_sensorWidth <= 0)
        return;
    wxWindow* pane = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxPoint mouse = event.GetPosition();
    if (pane == m_navigator)
    {
        // The scale itself is not used here; a navigator that has none turns the press away before
        // the mouse is captured.
        PaneScale scale;
        const wxSize client = m_navigator->GetClientSize();
        if (!NavigatorScale(client.GetWidth(), client.GetHeight(), m_sensorWidth, m_sensorHeight, scale))
            return;
    }
    else if (pane != m_picture || !m_picture->m_bitmap)
    {
        return;
    }
    // The capture keeps motion and release events coming when the pointer leaves the pane. The
    // test avoids a second capture, which would need a second release.
    if (!pane->HasCapture())
        pane->CaptureMouse();
    pane->SetCursor(wxCursor(wxCURSOR_SIZING));
    if (pane == m_picture)
    {
        // Both starting points stay fixed for the whole drag, as OnMotion measures every pan from
        // them.
        m_dragStartZoomPosition = m_zoomPosition;
        m_dragStartMouse = mouse;
        if (m_zoomed)
            return;   // a pan starts
    }
    MoveZoomTo(pane, mouse.x, mouse.y);
}

void CEvfDialog::EndDrag(wxWindow* pane)
{
    if (!pane)
        return;
    if (pane->HasCapture())
        pane->ReleaseMouse();
    pane->SetCursor(wxNullCursor);
}

// Goes by which pane holds the capture rather than where the button came up, since a drag may end
// outside the pane.
void CEvfDialog::OnLeftUp(wxMouseEvent&)
{
    if (m_navigator->HasCapture())
        EndDrag(m_navigator);
    else if (m_picture->HasCapture())
        EndDrag(m_picture);
}

// wxWidgets expects a window that captures the mouse to handle this event, and asserts if it does
// not.
void CEvfDialog::OnMouseCaptureLost(wxMouseCaptureLostEvent& event)
{
    // The capture is already gone: the drag ends, the cursor comes back.
    if (wxWindow* pane = dynamic_cast<wxWindow*>(event.GetEventObject()))
        pane->SetCursor(wxNullCursor);
}

void CEvfDialog::OnMotion(wxMouseEvent& event)
{
    wxWindow* pane = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxPoint mouse = event.GetPosition();
    // In the whole view a drag acts like repeated presses, on either pane. When magnified, only a
    // captured drag on the picture pans; the navigator then responds to presses alone.
    if (!m_zoomed)
    {
        if (event.LeftIsDown())
            MoveZoomTo(pane, mouse.x, mouse.y);
        return;
    }
    CCamera* camera = Camera();
    if (pane != m_picture || !m_picture->HasCapture() || !camera || m_sensorWidth <= 0)
        return;
    const bool twoPixels = camera->m_is450D || camera->m_is1000D;
    // Offsets run from the press, not from the last event: pressed at (100, 80) and now at (130,
    // 70), the pan is (30, -10) from the starting position. Adding them to m_zoomPosition instead
    // would count the same movement again, because frames update it during the drag.
    WriteZoomPosition(camera, PanZoomPosition(m_dragStartZoomPosition, mouse.x - m_dragStartMouse.x,
                                              mouse.y - m_dragStartMouse.y, Orientation(m_mainWindow),
                                              ms_evfMirror, twoPixels, m_sensorWidth, m_sensorHeight));
}

void CEvfDialog::OnLeftDClick(wxMouseEvent& event)
{
    if (m_sensorWidth <= 0)
        return;
    wxWindow* pane = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxPoint mouse = event.GetPosition();
    if (pane == m_picture)
    {
        const wxBitmap* bitmap = m_picture->m_bitmap;
        // Only the bitmap itself counts, not the empty pane around it: with a 640 pixel wide
        // bitmap, x may be 0 to 639.
        if (!bitmap || mouse.x < 0 || mouse.y < 0 || mouse.x >= bitmap->GetWidth() || mouse.y >= bitmap->GetHeight())
            return;
    }
    else if (pane != m_navigator)
    {
        return;
    }
    // SetValue raises no event, so the handler is called directly, after the box has its new
    // value.
    m_zoomCheckBox->SetValue(!m_zoomCheckBox->GetValue());
    wxCommandEvent toggled(wxEVT_CHECKBOX, ID_EVF_ZOOM_CHECKBOX);
    toggled.SetInt(m_zoomCheckBox->GetValue() ? 1 : 0);
    OnEvfZoomCheckboxClick(toggled);
}
