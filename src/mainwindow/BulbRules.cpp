/*
 * Holds the decisions and texts for bulb exposures and the shutter button, while the caller does
 * the timing, mouse capture and sending. JudgeBulbTick carries its state from tick to tick in the
 * caller's BulbTickMemory; the other functions depend only on their arguments and the
 * translations.
 */
#include "mainwindow/BulbRules.h"

#include <wx/intl.h>

wxString FormatSecs2HHMMSS(int seconds)
{
    wxString text = wxString::Format("%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    const wxString zero = _("0");
    const wxString colon = _(":");
    // 65 seconds goes from 0:01:05 to 01:05, and 3725 stays 1:02:05. StartsWith matches an empty
    // prefix, so without the check an empty translation would loop forever.
    while (!zero.empty() && text.StartsWith(zero))
        text.Remove(0, 1);
    if (!colon.empty() && text.StartsWith(colon))
        text.Remove(0, 1);
    return text;
}

wxString BulbClockText(int seconds, int duration)
{
    if (duration > 0)
        return _("Bulb exp: ") + FormatSecs2HHMMSS(seconds) + _(" of ") + FormatSecs2HHMMSS(duration);
    if (seconds <= 59)
        return wxString::Format(_("Bulb exposure: %d secs"), seconds);
    return _("Bulb exposure: ") + FormatSecs2HHMMSS(seconds);
}

BulbTickVerdict JudgeBulbTick(BulbTickMemory& memory, int seconds, int duration, bool exposureRunning,
                              time_t secondsSinceRelease)
{
    BulbTickVerdict verdict;
    // After tick 4 only 5 is processed; a repeated 4 or a jump to 6 is just remembered as the new
    // base.
    const bool followsOn = seconds == memory.prevBulbTime + 1;
    memory.prevBulbTime = seconds;
    if (!followsOn)
        return verdict;

    verdict.processed = true;
    if (exposureRunning && seconds >= duration)
    {
        // A duration of 0 ends the exposure only if the last processed tick had one above 0. With
        // a duration set, both the tick count and the time since release must reach it.
        if (memory.prevTime > 0 && duration == 0)
            verdict.endExposure = true;
        else if (duration > 0 && secondsSinceRelease >= duration)
            verdict.endExposure = true;
    }
    memory.prevTime = duration;
    return verdict;
}

wxString ShutterStateLabel(unsigned long state)
{
    switch (state)
    {
    case kShutterOff:
        return _("Shutter Release: OFF");
    case kShutterHalfway:
        return _("Shutter Release: Half-Pressed");
    case kShutterFully:
        return _("Shutter Release: Pressed");
    case kShutterHalfway | kShutterNonAf:
        return _("Shutter: Half-Pressed (non-AF)");
    case kShutterFully | kShutterNonAf:
        return _("Shutter: Pressed (non-AF)");
    default:
        return wxString();
    }
}

ShutterMouseAction ShutterActionFor(ShutterMouse kind, bool anyButtonDown, bool remoteManualFocus)
{
    const unsigned long focus = remoteManualFocus ? kShutterNonAf : 0;
    ShutterMouseAction action;
    switch (kind)
    {
    case ShutterMouse::LeftDown:
        action.captureMouse = true;
        action.send = true;
        action.state = kShutterFully | focus;
        break;
    case ShutterMouse::LeftUp:
        action.releaseMouse = true;
        action.send = true;
        action.state = kShutterHalfway | focus;
        break;
    case ShutterMouse::Motion:
        // Sent again at every move, so the camera keeps focusing.
        if (!anyButtonDown)
        {
            // Nothing is sent while a button is down, so moving the mouse does not turn a full
            // press into a half press.
            action.send = true;
            action.state = kShutterHalfway | focus;
        }
        break;
    case ShutterMouse::Other:
        break;
    }
    return action;
}

bool ShutterNeedsLettingGo(bool cameraConnected, unsigned long shutterState)
{
    // A half press counts too: releasing the left button leaves that state, and ShutterActionFor
    // never sends kShutterOff.
    return cameraConnected && shutterState != kShutterOff;
}
