#pragma once
// The two clock texts of the camera settings dialog, apart from any window:
// the camera's clock record and the computer's clock, each as the locale's
// date and time ("%c").

#include <wx/string.h>

#include <ctime>

struct tagEdsTime;

// The record as the local date and time it names. False, leaving `text`
// alone, when the record names no date (month 0 or 13, 31 April, hour 24,
// a year before 1900 ...): the C library would otherwise carry such fields
// over into another date, or fail.
bool CameraClockText(const tagEdsTime& time, wxString& text);

// The local date and time of `now`.
wxString ComputerClockText(time_t now);
