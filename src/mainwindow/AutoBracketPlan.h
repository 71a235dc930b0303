#pragma once
// An auto-bracket series without the window: which choice item each shot
// selects, and what the arrival of a shot's picture does to the series.
// Indices are positions in the Tv, Av and compensation choices as they
// stand when the series is planned.

#include "mainwindow/VarlenWinSettings.h"

#include <wx/string.h>

// The dialog offers 3 to 15 shots; a stored count outside that range is
// brought into it, so a series never reaches past its plan.
constexpr int kAutoBracketMinShots = 3;
constexpr int kAutoBracketMaxShots = 15;
int ClampAutoBracketShots(int numShots);

// Choice positions between two shots for an interval code (thirds of a
// stop, 1 to 12) on a list of `stepsPerStop` items a stop (3, 2 or 1; any
// other value counts as thirds). At least 1.
int AutoBracketStepSize(int intervalCode, int stepsPerStop);

// What planning needs to know of one choice.
struct BracketChoice
{
    int count = 0;
    int selection = -1;  // -1: nothing selected
};

struct AutoBracketInputs
{
    int numShots = 3;
    int intervalCode = 3;
    bool manualMode = false;     // exposure mode is Manual
    bool usingTv = true;         // in manual mode step the shutter speed
    int tvAvStepsPerStop = 3;
    int compStepsPerStop = 3;
    BracketChoice tv;
    BracketChoice av;
    BracketChoice comp;
    bool tvHasAuto = false;      // one Tv item is "Auto": not a shutter speed to step to
    bool tvFirstIsBulb = false;  // Tv item 0 is bulb: never a bracket shot
};

// Row 0: the selections before the series; rows 1 to N: the shots, -1
// where a setting stays; every other row -1. `rowCount` rows are written.
void PlanAutoBracket(const AutoBracketInputs& inputs, AutoBracketStep* rows, int rowCount);

// Labels of the Tv list that planning treats apart.
bool IsAutoTvLabel(const wxString& label, const wxString& autoLabel);
bool IsBulbTvLabel(const wxString& label);

// A picture's text tells whether it is the last file of its shot: a JPEG, or
// a shot kept on the card. Anything else (a RAW file, a failed write) may be
// followed by the JPEG of the same shot.
bool IsLastFileOfShot(const wxString& text, const wxString& memoryCard);

enum class BracketOutcome
{
    NoSeries,   // nothing runs; nothing changes
    Cancelled,  // the checkbox was cleared during the series
    NextShot,   // fire shot `shot`
    RanOut,     // the lists had no room for more shots
    Completed,  // the last shot has arrived
};

struct AutoBracketAdvance
{
    BracketOutcome outcome = BracketOutcome::NoSeries;
    int shot = -1;  // the series' shot afterwards, -1 when it has ended
    bool restoreSettings = false;  // put row 0 back
};

// The series after the picture of `shot` has arrived.
AutoBracketAdvance AdvanceAutoBracket(int shot, int numShots, bool autoBracketOn, const AutoBracketStep* rows,
                                      int rowCount);
