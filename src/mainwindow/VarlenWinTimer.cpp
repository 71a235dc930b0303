// The main window's 100 ms tick. Its stages run on every tick, in order,
// and none ends the others: the flashing-highlight swap, the automatic
// reconnection, the photobooth countdown. Ticks also arrive inside every
// modal loop, so each stage reads the window's state afresh.
#include "mainwindow/VarlenWin.h"

#include "camera/Clock.h"
#include "image/MyBitmapStatic.h"

namespace {

// Ticks between two swaps of the highlight view: 0.8 s normal, 0.8 s black.
const int kTicksPerHighlightSwap = 8;
// Whole seconds that must pass after an automatic attempt before the next.
const time_t kReconnectSpacingSeconds = 5;

}  // namespace

void VarlenWin::OnTimer(wxTimerEvent&)
{
    // Flashing highlights.
    static int blinkCounter = 0;
    if (++blinkCounter >= kTicksPerHighlightSwap)
    {
        blinkCounter = 0;
        if (m_imageView)
        {
            if (m_highlightBlink && m_highlightBitmap)
            {
                m_imageView->m_bitmap = m_imageView->m_bitmap == m_viewBitmap ? m_highlightBitmap : m_viewBitmap;
                m_imageView->Refresh(true);
            }
            else if (m_imageView->m_bitmap != m_viewBitmap)
            {
                // Flashing switched off: the plain picture comes back.
                m_imageView->m_bitmap = m_viewBitmap;
                m_imageView->Refresh(true);
            }
        }
    }

    // Automatic reconnection. Connect can run boxes and the camera
    // selection, whose loops keep ticking: m_connecting keeps those ticks
    // from starting a second attempt.
    static time_t lastAttempt = 0;
    if (!m_cameraObject && m_autoReconnect && !m_connecting)
    {
        if (Clock::Now() > lastAttempt + kReconnectSpacingSeconds)
        {
            lastAttempt = Clock::Now();
            Connect();
        }
    }

    // Photobooth countdown (photobooth/VarlenWinPhotobooth.cpp).
    PhotoboothTick();
}
