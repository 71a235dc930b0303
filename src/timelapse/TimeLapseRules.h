#pragma once
// The time-lapse series below its dialog: the one-second tick's decision and
// status line, the times chosen in the dialog, the bulb length's split into
// hours, minutes and seconds, the checks Start makes, and how many reports
// of the main window end one frame. Plain code: the dialog gathers its
// inputs, calls these and acts; unit tests reach them without a window.

#include "image/LocalTime.h"

#include <wx/string.h>

#include <cstdint>
#include <ctime>

class CCamera;

// ---- The tick ----------------------------------------------------------------

// What a tick reads and changes of the running series.
struct TimeLapseTickState
{
    bool running = false;
    bool useEndTime = false;
    time_t endTime = 0;
    time_t nextShotTime = 0;
    int framesRemaining = 0;  // frame-count mode; 0 in end-time mode
    int framesTaken = 0;
    int interval = 1;         // seconds between due times
};

struct TimeLapseTickResult
{
    bool completed = false;  // the series ended at this tick
    bool fire = false;       // a frame is due: fire it (counts already taken)
    wxString status;         // the status line, time of day in front
};

// One tick at `now`. `frameOutstanding`: a fired frame has not ended yet
// (it holds the completion test too); `holdFiring`: something else in
// flight (a bracket series, a shot or download of the main window, a
// connection) lets no frame fire. A due frame moves the due time on by one
// interval from the previous due time, so late frames catch up one per tick.
TimeLapseTickResult DecideTick(TimeLapseTickState& state, time_t now, bool frameOutstanding, bool holdFiring);

// "HH:MM:SS: " of `now` in local time.
wxString StatusTimePrefix(time_t now);

// The widest status line the tick can write, for sizing its panel.
wxString LongestStatusLine();

// ---- Times chosen in the dialog ------------------------------------------------

// A chosen date and time of day becomes seconds through LocalDateTime
// (image/LocalTime.h).

// The local calendar day of `when`: year, month 1 to 12, day 1 to 31.
struct LocalDay
{
    int year = 1970;
    int month = 1;
    int day = 1;
};
LocalDay LocalDayOf(time_t when);

// ---- Bulb length ---------------------------------------------------------------

constexpr int kLongestBulbSeconds = 23 * 3600 + 59 * 60 + 59;

struct BulbLength
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
// A stored length outside 0 to 23:59:59 is clamped into it first.
int ClampBulbSeconds(int seconds);
BulbLength SplitBulbSeconds(int seconds);
int JoinBulbLength(int hours, int minutes, int seconds);

// ---- Start --------------------------------------------------------------------

enum class StartRefusal
{
    None,
    EndTimePassed,          // end time at or before now
    EndNotAfterStart,       // end time at or before the start time
    BulbLengthZero,         // bulb mode with a length of 00:00:00
};
// End-time checks only in end-time mode; the bulb check only in bulb mode.
StartRefusal CheckStart(bool useEndTime, time_t startTime, time_t endTime, time_t now, bool bulbMode,
                        int bulbSeconds);
// The refusal's message ("" for None).
wxString StartRefusalMessage(StartRefusal refusal);

// ---- Frames and the main window's reports ----------------------------------------

// A size/quality code (size << 16 | quality) that writes a RAW and a JPEG.
bool IsRawPlusJpeg(uint32_t sizeQualityCode);
// Bodies that report every file written to their card.
bool ReportsEachCardFile(const CCamera& camera);
// Reports (images, or card job statuses) that end one frame. `storeImage`:
// 1 computer, 2 card only, 3 both. An unknown quality counts as one file.
int ReportsPerFrame(bool qualityKnown, bool rawPlusJpeg, int storeImage, bool reportsEachCardFile);

// ---- Capture errors --------------------------------------------------------------

// The card errors that stop a series, with their message; "" for any other
// code, which the series rides out.
wxString CardErrorMessage(uint32_t code);
