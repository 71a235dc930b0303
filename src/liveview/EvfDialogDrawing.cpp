// The live-view window's drawing of each frame: picture with grid and zoom
// frame, live histogram, navigator, and the focus-stacking step.
#include "liveview/EvfDialog.h"

#include "camera/Camera.h"
#include "image/MyBitmapStatic.h"
#include "liveview/EvfFramePicture.h"
#include "liveview/FocusStackingDialog.h"
#include "liveview/LiveViewOverlays.h"
#include "mainwindow/GridSettingsOf.h"
#include "mainwindow/VarlenWin.h"
#include "sdk/CameraSdk.h"

#include <wx/checkbox.h>
#include <wx/intl.h>

namespace {

// Replaces the bitmap a pane shows and repaints it.
void Install(MyBitmapStatic* pane, wxBitmap* bitmap)
{
    // The pane owns its bitmap from here on, so the caller hands over one made with new and keeps
    // no use of it. The old one is deleted last, once the pane no longer points to it; on the
    // first frame it is null and the delete does nothing.
    wxBitmap* previous = pane->m_bitmap;
    pane->m_bitmap = bitmap;
    pane->Refresh(true);
    delete previous;
}

}  // namespace

// Runs once per frame. Zoom state, check box and title change before the decode, so they follow
// the camera even when the frame is then dropped; sensor size, zoom position and histogram counts
// are stored only once a picture exists, so they match what is on screen.
void CEvfDialog::DrawEvf()
{
    CCamera* camera = Camera();
    if (!camera || !m_mainWindow || !m_evfStream || !m_evfImage)
        return;
    void* pointer = nullptr;
    EdsUInt64 length = 0;
    if (EdsGetPointer(m_evfStream, &pointer) != kEdsErr_OK || !pointer)
        return;
    if (EdsGetLength(m_evfStream, &length) != kEdsErr_OK)
        return;

    // A failed read keeps the last frame's value.
    uint32_t zoom = m_frameZoom;
    if (EdsGetPropertyData(m_evfImage, kEdsPropID_Evf_Zoom, 0, sizeof zoom, &zoom) == kEdsErr_OK)
        m_frameZoom = zoom;
    const bool wholeView = m_frameZoom == 1;
    m_zoomed = !wholeView;
    if (m_zoomCheckBox->GetValue() != m_zoomed)
        m_zoomCheckBox->SetValue(m_zoomed);
    SetTitle(m_zoomed ? _("Live view: Zoomed") : _("Live view"));

    const wxSize pane = m_picture->GetClientSize();
    if (pane.GetWidth() < 1 || pane.GetHeight() < 1)
        return;
    const wxSize sensor = EvfSensorSize(*camera);
    // Left unset until the read succeeds, so it may be used only behind positionRead; otherwise
    // the last stored position stands in.
    EdsPoint position;
    const bool positionRead =
        EdsGetPropertyData(m_evfImage, kEdsPropID_Evf_ZoomPosition, 0, sizeof position, &position) == kEdsErr_OK;

    EvfFrameSettings settings;
    settings.paneWidth = pane.GetWidth();
    settings.paneHeight = pane.GetHeight();
    settings.orientation = m_mainWindow->m_orientationSetting;
    settings.grey = m_mainWindow->m_blackAndWhite;
    settings.mirror = ms_evfMirror;
    settings.magnified = !wholeView;
    settings.grid = m_mainWindow->m_displayGrid;
    settings.gridColour = m_mainWindow->m_gridColour;
    settings.gridSettings = GridSettingsOf(*m_mainWindow);
    settings.zoomFrame = ms_showControls;
    settings.zoomPosition = positionRead ? wxPoint(position.x, position.y) : m_zoomPosition;
    settings.sensor = sensor;
    const wxImage picture =
        MakeEvfFramePicture(static_cast<const uint8_t*>(pointer), size_t(length), settings);
    if (!picture.IsOk())
        return;   // dropped: the previous picture stays

    m_sensorWidth = sensor.GetWidth();
    m_sensorHeight = sensor.GetHeight();
    m_zoomPosition = settings.zoomPosition;
    // Read into a scratch vector and swapped in on success, so a failed read leaves the old counts
    // whole. The drawing indexes 256 levels of 4 counts, so the member has to hold at least 1024
    // entries.
    std::vector<uint32_t> counts(m_histogramCounts.size());
    if (EdsGetPropertyData(m_evfImage, kEdsPropID_Evf_Histogram, 0, EdsUInt32(counts.size() * 4), counts.data()) ==
        kEdsErr_OK)
        m_histogramCounts.swap(counts);

    Install(m_picture, new wxBitmap(picture));
    DrawLiveHistogram(wholeView && m_histogramAllowed && m_showHistogram && ms_showControls);
    // Equal values mean the box is in the wrong state: enabled while zoomed, or disabled while
    // not. Only then is it switched.
    if (m_histogramCheckBox->IsThisEnabled() == m_zoomed)
        m_focusKeeper.Enable(m_histogramCheckBox, !m_zoomed);
    DrawNavigator();

    // Kept last: this step may move the lens, release the shutter and wait in a message box, so
    // the frame is fully drawn first.
    if (m_focusStackingDialog)
        m_focusStackingDialog->DrawEvf();
}

// With shown true a camera must be connected, as its body gives the full scale; DrawEvf has
// checked that.
void CEvfDialog::DrawLiveHistogram(bool shown)
{
    if (!shown)
    {
        if (m_liveHistogram->IsShown())
            m_focusKeeper.Show(m_liveHistogram, false);
        return;
    }
    const wxSize size = m_liveHistogram->GetClientSize();
    // Left uncleared because the drawing fills the whole pane first. At least one pixel each way
    // keeps the image valid while the pane has no size.
    wxImage pane(std::max(1, size.GetWidth()), std::max(1, size.GetHeight()), false);
    LiveHistogramCurves curves;
    curves.intensity = ms_evfIntensity;
    curves.red = ms_evfRed;
    curves.green = ms_evfGreen;
    curves.blue = ms_evfBlue;
    ::DrawLiveHistogram(pane, m_histogramCounts.data(), LiveHistogramFullScale(*Camera()), curves);
    // The pane's bitmap is made once and refilled for every frame.
    if (!m_liveHistogram->m_bitmap)
        m_liveHistogram->m_bitmap = new wxBitmap(pane);
    else
        *m_liveHistogram->m_bitmap = wxBitmap(pane);
    m_liveHistogram->Refresh(true);
    if (!m_liveHistogram->IsShown())
    {
        // Shown only after its bitmap is filled; the layout then runs again to give the pane its
        // room.
        m_focusKeeper.Show(m_liveHistogram, true);
        Layout();
    }
}

void CEvfDialog::DrawNavigator()
{
    const wxSize size = m_navigator->GetClientSize();
    // The sensor size is a divisor in the navigator's scaling.
    if (size.GetWidth() < 1 || size.GetHeight() < 1 || m_sensorWidth <= 0 || m_sensorHeight <= 0)
        return;
    const wxImage navigator = ::DrawNavigator(size.GetWidth(), size.GetHeight(), m_zoomPosition,
                                              wxSize(m_sensorWidth, m_sensorHeight),
                                              m_mainWindow->m_orientationSetting, ms_evfMirror);
    Install(m_navigator, new wxBitmap(navigator));
}
