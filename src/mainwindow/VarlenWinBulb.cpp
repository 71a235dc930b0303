// Bulb exposures from the computer and the on-screen shutter button.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "image/MyBitmapStatic.h"
#include "mainwindow/BulbRules.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

void VarlenWin::OnBulbTimeEvent(wxCommandEvent& event)
{
    // Kept for the whole run: the first tick of an exposure is only counted
    // when it follows on from the last tick of the one before.
    static BulbTickMemory memory;

    const int seconds = event.GetInt();
    const int duration = m_bulbDuration;
    const bool running = m_cameraObject && m_cameraObject->m_bulbRunning;
    const BulbTickVerdict verdict =
        JudgeBulbTick(memory, seconds, duration, running, Clock::Now() - m_releaseTime);
    if (!verdict.processed)
        return;

    if (m_shutterReleaseText)
        m_shutterReleaseText->SetLabel(BulbClockText(seconds, duration));
    if (verdict.endExposure && m_cameraObject)
        m_cameraObject->EndBulbExposure();
}

bool VarlenWin::Shutter(unsigned long state)
{
    if (!m_cameraObject)
        return false;
    // A full press ends a bulb exposure opened from the computer, whatever
    // shot is in flight.
    if (state == kShutterFully && m_cameraObject->m_bulbRunning)
    {
        m_cameraObject->EndBulbExposure();
        return true;
    }
    if (m_shotInProgress)
        return false;
    if (!m_cameraObject->Shutter(uint32_t(state)))
        return false;

    const wxString label = ShutterStateLabel(state);
    if (!label.empty() && m_shutterReleaseButton)
        m_shutterReleaseButton->SetLabel(label);
    m_shutterState = state;
    return true;
}

namespace {

#ifdef __WXGTK__
// GTK's own grab of a pressed button already brings the button-up back to
// it wherever the mouse goes; a capture on top breaks that grab, and the
// button-up then never comes (the shutter would be let go at once).
constexpr bool kCaptureWhilePressed = false;
#else
constexpr bool kCaptureWhilePressed = true;
#endif

}  // namespace

void VarlenWin::OnMouse(wxMouseEvent& event)
{
    ShutterMouse kind = ShutterMouse::Other;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        kind = ShutterMouse::LeftDown;
    else if (type == wxEVT_LEFT_UP)
        kind = ShutterMouse::LeftUp;
    else if (type == wxEVT_MOTION)
        kind = ShutterMouse::Motion;

    const ShutterMouseAction action =
        ShutterActionFor(kind, event.ButtonIsDown(wxMOUSE_BTN_ANY), m_remoteManualFocus);
    if (m_shutterReleaseButton)
    {
        // The toolkit refuses a second capture by the same window and a
        // release by a window that has lost it (a modal box took it).
        if (kCaptureWhilePressed && action.captureMouse && !m_shutterReleaseButton->HasCapture())
            m_shutterReleaseButton->CaptureMouse();
        if (action.releaseMouse && m_shutterReleaseButton->HasCapture())
            m_shutterReleaseButton->ReleaseMouse();
    }
    if (action.send)
        Shutter(action.state);
}

void VarlenWin::OnShutterCaptureLost(wxMouseCaptureLostEvent&)
{
    // The button-up will not come here: let the camera's shutter go rather
    // than leave it held.
    if (ShutterNeedsLettingGo(m_cameraObject != nullptr, m_shutterState))
        Shutter(kShutterOff);
}

void VarlenWin::OnMotion(wxMouseEvent& event)
{
    wxString text = _("RGB:");
    if (m_viewBitmap && m_viewBitmap->IsOk() && m_imageView)
    {
        // The event's own position, taken to the screen through the window
        // it came from; the pointer query only when no window is known.
        wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        const wxPoint onScreen = source ? source->ClientToScreen(event.GetPosition()) : wxGetMousePosition();
        const wxPoint inView = onScreen - m_imageView->GetScreenPosition();
        if (inView.x >= 0 && inView.x < m_viewBitmap->GetWidth() && inView.y >= 0 &&
            inView.y < m_viewBitmap->GetHeight())
        {
            // One pixel, not the whole view: this runs at every motion.
            const wxImage pixel = m_viewBitmap->GetSubBitmap(wxRect(inView, wxSize(1, 1))).ConvertToImage();
            text = wxString::Format(_("RGB: %3d,%3d,%3d"), int(pixel.GetRed(0, 0)), int(pixel.GetGreen(0, 0)),
                                    int(pixel.GetBlue(0, 0)));
        }
    }
    if (m_statusBar)
        m_statusBar->SetStatusText(text, 1);

    if (ShutterNeedsLettingGo(m_cameraObject != nullptr, m_shutterState))
        Shutter(kShutterOff);
}
