#pragma once
// Local calendar time to seconds since the epoch, as mktime gives it with
// tm_isdst -1, but without mktime's look-up of the time zone on every call
// (glibc checks the zone file again each time when TZ is unset).

#include <ctime>

// Fields may lie outside their ranges as mktime allows (hour 25, minute -1),
// except the month, 1 to 12. False where mktime gives -1.
bool LocalTimeToEpoch(int year, int month, int day, int hour, int minute, int second, time_t& result);

// mktime's own answer for that local date (month 1 to 12) and time of day,
// -1 where it fails. A time skipped by a daylight-saving change moves on by
// the change.
time_t LocalDateTime(int year, int month, int day, int hour, int minute, int second);
