#pragma once
// Rules of bulb exposures from the computer and of the on-screen shutter
// button that need no window: when a tick of the camera's bulb clock is
// shown and when it ends the exposure, the clock texts, the label of each
// shutter state, and what a mouse event on the button asks for. The main
// window calls these; unit tests reach them directly.

#include <wx/string.h>

#include <ctime>

// Parameters of the camera's shutter-button command.
constexpr unsigned long kShutterOff = 0;
constexpr unsigned long kShutterHalfway = 1;
constexpr unsigned long kShutterFully = 3;
constexpr unsigned long kShutterNonAf = 0x10000;  // added while focusing by hand

// "1:02:05", "01:05", "00:05": hours only when there are some, minutes
// always with two digits.
wxString FormatSecs2HHMMSS(int seconds);

// The shutter-release label while a bulb exposure runs; `duration` is the
// set length in seconds, 0 or less for none.
wxString BulbClockText(int seconds, int duration);

// What the bulb clock remembers from one tick to the next, for the
// program's whole run (not reset per exposure).
struct BulbTickMemory
{
    int prevBulbTime = 0;  // elapsed seconds of the last tick received
    int prevTime = 0;      // set length at the last tick processed
};

struct BulbTickVerdict
{
    bool processed = false;     // show the clock text
    bool endExposure = false;   // end the running exposure now
};

// One tick of `seconds` elapsed. Only a tick that follows the one before by
// exactly one second counts. A running exposure with a set length ends once
// both the camera's count and the whole seconds since the release command
// have reached it; a length that went from positive to 0 since the last
// counted tick ends it at once.
BulbTickVerdict JudgeBulbTick(BulbTickMemory& memory, int seconds, int duration, bool exposureRunning,
                              time_t secondsSinceRelease);

// The on-screen button's label for a state the camera took; empty for a
// state of no label of its own (the label then stays).
wxString ShutterStateLabel(unsigned long state);

// A mouse event on the on-screen shutter button, as far as it matters.
enum class ShutterMouse
{
    LeftDown,
    LeftUp,
    Motion,
    Other,
};

struct ShutterMouseAction
{
    bool captureMouse = false;
    bool releaseMouse = false;
    bool send = false;
    unsigned long state = kShutterOff;
};

// Pressing holds the shutter fully, letting go and hovering hold it
// halfway; motion with a button down and every other event do nothing.
ShutterMouseAction ShutterActionFor(ShutterMouse kind, bool anyButtonDown, bool remoteManualFocus);

// Whether leaving the button (motion elsewhere, or the button losing the
// mouse) must let the camera's shutter button go.
bool ShutterNeedsLettingGo(bool cameraConnected, unsigned long shutterState);
