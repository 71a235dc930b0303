/*
 * Holds the rules of a time-lapse series as free functions, apart from any window: what a tick
 * does, when a start is refused, how a bulb length is split and how many reports a frame waits
 * for. DecideTick moves the counters and due time in the state it is given and returns a status
 * line with its decision; firing is left to the caller. LongestStatusLine repeats DecideTick's
 * phrases to measure them, so the two have to change together.
 */
#include "timelapse/TimeLapseRules.h"

#include "camera/Camera.h"

#include <wx/intl.h>

#include <algorithm>
#include <cwchar>

namespace {

// A count of seconds into a text whose translation keeps "%d": the count
// is 64-bit (a start or end decades ahead does not fit an int), and a
// time_t given to "%d" asserts.
wxString WithSeconds(const wxString& format, long long seconds)
{
    // Every "%d" is widened but one number is passed, so a format and its translations must hold
    // exactly one.
    wxString wide = format;
    wide.Replace("%d", "%lld");
    return wxString::Format(wide, seconds);
}

using BodyFlag = bool CCamera::*;

// Member pointers let ReportsEachCardFile test the body flags in a loop; another such body needs
// only its flag added here.
const BodyFlag kCardFileReportingModels[] = {
    &CCamera::m_is1DMkIII, &CCamera::m_is1DMkIV, &CCamera::m_is1DsMkIII, &CCamera::m_is50D, &CCamera::m_is7D,
};

constexpr uint32_t kNoCardCode = 0x87;
constexpr uint32_t kNoCardCodeNewer = 0x8D06;
constexpr uint32_t kCardFullCode = 0x2A;

}  // namespace

// The order of the tests matters: a stopped series only reports its total, and a series at its end
// is not complete until the outstanding frame has ended.
TimeLapseTickResult DecideTick(TimeLapseTickState& state, time_t now, bool frameOutstanding, bool holdFiring)
{
    TimeLapseTickResult result;
    wxString text;
    if (!state.running)
    {
        text = wxString::Format(_("Sequence stopped, %d shots taken"), state.framesTaken);
    }
    else if (!frameOutstanding &&
             (state.useEndTime ? state.endTime <= now : state.framesRemaining <= 0))
    {
        text = wxString::Format(_("Sequence completed, %d shots taken"), state.framesTaken);
        // Cleared in this same tick, so the line loses its running suffix and later ticks take the
        // stopped branch.
        state.running = false;
        result.completed = true;
    }
    else
    {
        const time_t wait = state.nextShotTime - now;
        // A held tick leaves the due time alone, so the frame fires on the first free tick and the
        // line shows how late it is.
        if (frameOutstanding || holdFiring)
        {
            text = wxString::Format(_("Taking photo %d"), state.framesTaken);
        }
        else if (wait <= 0)
        {
            // Stays at 0 in end-time mode instead of going negative.
            if (state.framesRemaining > 0)
                --state.framesRemaining;
            ++state.framesTaken;
            // Counted from the old due time, not from now, so delays do not add up: with an
            // interval of 30, a shot due at 1000 and fired at 1012 puts the next at 1030. A series
            // further behind fires on successive free ticks until it has caught up.
            state.nextShotTime += state.interval;
            result.fire = true;
            text = wxString::Format(_("Taking photo %d"), state.framesTaken);
        }
        else
        {
            text = WithSeconds(_("%d secs until next shot"), wait);
        }

        // The counts have already moved when a frame fires: the first of 10 reads as photo 1 with
        // 9 remaining.
        if (state.useEndTime)
            text += WithSeconds(_(", %d secs to end of sequence"), state.endTime - now);
        else
            text += wxString::Format(_(", %d shots remaining"), state.framesRemaining);
        if (state.nextShotTime < now)
            text += WithSeconds(_(", running %d secs late"), now - state.nextShotTime);
    }

    result.status = StatusTimePrefix(now) + text;
    if (state.running)
        result.status += _(" - running");
    return result;
}

wxString StatusTimePrefix(time_t now)
{
    struct tm local = {};
    if (!localtime_r(&now, &local))
        return wxString();
    wchar_t buffer[1024];
    // wcsftime returns 0 when the text does not fit and leaves the buffer undefined; taking the
    // length from it then gives an empty prefix.
    const size_t length = wcsftime(buffer, std::size(buffer), wxString(_("%H:%M:%S: ")).wc_str(), &local);
    return wxString(buffer, length);
}

wxString LongestStatusLine()
{
    // A start or end as far ahead as a date can be chosen (the year 9999),
    // a frame count at its limit, a series far behind.
    const long long far = 999999999999LL;
    const int frames = 100000;
    const wxString prefix = "00:00:00: ";
    const wxString lines[] = {
        prefix + wxString::Format(_("Taking photo %d"), frames) + wxString::Format(_(", %d shots remaining"), frames) +
            WithSeconds(_(", running %d secs late"), far) + _(" - running"),
        prefix + wxString::Format(_("Taking photo %d"), frames) +
            WithSeconds(_(", %d secs to end of sequence"), far) +
            WithSeconds(_(", running %d secs late"), far) + _(" - running"),
        prefix + WithSeconds(_("%d secs until next shot"), far) +
            WithSeconds(_(", %d secs to end of sequence"), far) + _(" - running"),
    };
    // The phrases are translated, so which line is longest depends on the language and is found at
    // run time.
    wxString longest;
    for (const wxString& line : lines)
        if (line.length() > longest.length())
            longest = line;
    return longest;
}

LocalDay LocalDayOf(time_t when)
{
    struct tm local = {};
    LocalDay day;
    if (!localtime_r(&when, &local))
        return day;
    // struct tm counts years from 1900 and months from 0: March 2010 arrives as 110 and 2.
    day.year = local.tm_year + 1900;
    day.month = local.tm_mon + 1;
    day.day = local.tm_mday;
    return day;
}

int ClampBulbSeconds(int seconds)
{
    return std::clamp(seconds, 0, kLongestBulbSeconds);
}

// 3725 seconds gives 1 hour, 62 % 60 = 2 minutes and 5 seconds. Clamping first keeps negative
// parts out.
BulbLength SplitBulbSeconds(int seconds)
{
    const int clamped = ClampBulbSeconds(seconds);
    BulbLength length;
    length.hours = clamped / 3600;
    length.minutes = (clamped / 60) % 60;
    length.seconds = clamped % 60;
    return length;
}

// Undoes SplitBulbSeconds: 1, 2 and 5 give 3600 + 120 + 5 = 3725. Nothing is clamped here.
int JoinBulbLength(int hours, int minutes, int seconds)
{
    return 3600 * hours + 60 * minutes + seconds;
}

StartRefusal CheckStart(bool useEndTime, time_t startTime, time_t endTime, time_t now, bool bulbMode,
                        int bulbSeconds)
{
    if (useEndTime)
    {
        if (endTime <= now)
            return StartRefusal::EndTimePassed;
        // Catches an end still ahead but before a later start: now 100, start 300, end 200.
        if (endTime <= startTime)
            return StartRefusal::EndNotAfterStart;
    }
    // An untimed bulb frame would hold the shutter open with nobody to close it.
    if (bulbMode && bulbSeconds <= 0)
        return StartRefusal::BulbLengthZero;
    return StartRefusal::None;
}

wxString StartRefusalMessage(StartRefusal refusal)
{
    switch (refusal)
    {
    case StartRefusal::EndTimePassed:
        return _("ERROR: end time has already passed");
    case StartRefusal::EndNotAfterStart:
        return _("ERROR: end time is not after the start time");
    case StartRefusal::BulbLengthZero:
        return _("ERROR: BULB exposure duration must be at least 1 second");
    // Listing None instead of a default lets the compiler warn about a new refusal without a
    // message.
    case StartRefusal::None:
        break;
    }
    return wxString();
}

// 0x0304 passes, 0x0004 fails the first test and 0x0300 the second. Bits above the low 16 are
// ignored.
bool IsRawPlusJpeg(uint32_t sizeQualityCode)
{
    // The quality half holds the RAW kind in its low byte and the paired
    // JPEG's compression above it; a RAW alone or a JPEG alone has none there.
    return (sizeQualityCode & 0xFF00) != 0 && (sizeQualityCode & 0xFF) == 0x04;
}

bool ReportsEachCardFile(const CCamera& camera)
{
    for (BodyFlag flag : kCardFileReportingModels)
        if (camera.*flag)
            return true;
    return false;
}

// Unknown quality counts as one report: waiting for a second that never comes would keep the frame
// outstanding, and DecideTick would neither fire nor complete.
int ReportsPerFrame(bool qualityKnown, bool rawPlusJpeg, int storeImage, bool reportsEachCardFile)
{
    if (!qualityKnown || !rawPlusJpeg)
        return 1;
    const bool cardOnly = storeImage == 2;
    return cardOnly && !reportsEachCardFile ? 1 : 2;
}

// Returns an empty text for any other code, which tells the caller that it is not one of these
// card errors.
wxString CardErrorMessage(uint32_t code)
{
    if (code == kNoCardCode || code == kNoCardCodeNewer)
        return _("Error: no CF card");
    if (code == kCardFullCode)
        return _("Error: CF card full");
    return wxString();
}
