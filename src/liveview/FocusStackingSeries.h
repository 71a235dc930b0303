#pragma once
// The counting of a focus-stacking series, apart from its dialog: shots
// left, and frames drawn since the last shot, which pace the next one (the
// live view draws no frame while a shot or its download is under way).

class FocusStackingSeries
{
public:
    enum class Step
    {
        Nothing,
        NextShot,    // move the lens one step, then release
        Finished,
        CameraGone,
    };

    // The first shot is fired by the caller at once.
    void Start(int shots);
    void Stop() { m_shotsRemaining = -1; }
    bool Running() const { return m_shotsRemaining >= 0; }
    int ShotsRemaining() const { return m_shotsRemaining; }
    // The number of the shot last fired, of `total`.
    int ShotNumber(int total) const { return total - m_shotsRemaining; }

    // After each frame the live view has drawn.
    Step FrameDrawn(bool cameraConnected);
    // The camera went while a shot was fired: the next frame finishes.
    void CameraLost();

private:
    // Frames that must be drawn after a shot before the next one.
    static const int kFramesBetweenShots = 5;

    int m_shotsRemaining = -1;   // after the one last fired; -1: no series
    int m_frameCounter = 0;
};
