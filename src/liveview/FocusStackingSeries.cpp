/*
 * Start arms a countdown that FrameDrawn turns into at most one step per drawn frame; 0 shots
 * remaining means the last one is fired but its end not yet reported.
 */
#include "liveview/FocusStackingSeries.h"

void FocusStackingSeries::Start(int shots)
{
    m_shotsRemaining = shots - 1;
    m_frameCounter = 0;
}

FocusStackingSeries::Step FocusStackingSeries::FrameDrawn(bool cameraConnected)
{
    if (!cameraConnected && Running())
    {
        CameraLost();
        return Step::CameraGone;
    }
    if (m_shotsRemaining > 0)
    {
        // Start(3) leaves 2 remaining, so frames 5 and 10 return NextShot and frame 11 Finished.
        if (++m_frameCounter < kFramesBetweenShots)
            return Step::Nothing;
        --m_shotsRemaining;
        m_frameCounter = 0;
        return Step::NextShot;
    }
    if (m_shotsRemaining == 0)
    {
        m_shotsRemaining = -1;
        return Step::Finished;
    }
    return Step::Nothing;
}

void FocusStackingSeries::CameraLost()
{
    // Reported once; the next frame drawn then finishes the series.
    if (Running())
        m_shotsRemaining = 0;
}
