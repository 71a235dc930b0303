/*
 * Turns a camera clock record or a computer time into locale text. The record is checked field by
 * field and normalised through mktime first; both paths end in FormatLocalTime.
 */
#include "dialogs/CameraClockText.h"

#include "sdk/CameraSdk.h"

#include <wx/intl.h>

#include <cwchar>

namespace {

bool IsLeapYear(unsigned year)
{
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(unsigned year, unsigned month)
{
    static const unsigned days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12; IsDate checks that before calling.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsDate(const tagEdsTime& time)
{
    if (time.year < 1900 || time.year > 9999 || time.month < 1 || time.month > 12)
        return false;
    if (time.day < 1 || time.day > DaysInMonth(time.year, time.month))
        return false;
    return time.hour < 24 && time.minute < 60 && time.second < 60;
}

wxString FormatLocalTime(const struct tm& local)
{
    wchar_t buffer[1024];
    const wxString format = _("%c");
    // Zero means the text did not fit, which leaves the buffer's contents unspecified.
    if (std::wcsftime(buffer, sizeof buffer / sizeof buffer[0], format.wc_str(), &local) == 0)
        return wxString();
    return wxString(buffer);
}

}  // namespace

bool CameraClockText(const tagEdsTime& time, wxString& text)
{
    if (!IsDate(time))
        return false;
    struct tm local = {};
    // struct tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = int(time.year) - 1900;
    local.tm_mon = int(time.month) - 1;
    local.tm_mday = int(time.day);
    local.tm_hour = int(time.hour);
    local.tm_min = int(time.minute);
    local.tm_sec = int(time.second);
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    // Round trip through a time value fills in the weekday.
    const time_t seconds = mktime(&local);
    if (seconds == time_t(-1))
        return false;
    struct tm filled = {};
    if (!localtime_r(&seconds, &filled))
        return false;
    text = FormatLocalTime(filled);
    return true;
}

wxString ComputerClockText(time_t now)
{
    struct tm local = {};
    if (!localtime_r(&now, &local))
        return wxString();
    return FormatLocalTime(local);
}
