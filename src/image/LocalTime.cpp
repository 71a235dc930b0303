#include "image/LocalTime.h"

#include <cstdint>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kWindow = 3 * kSecondsPerDay;

// Days from 1970-01-01 to the first of the month, proleptic Gregorian.
int64_t DaysToMonthStart(int64_t year, int month)
{
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// localtime_r leaves the zone as it was set up: no file check per call.
bool OffsetAt(int64_t seconds, long& offset)
{
    const time_t t = static_cast<time_t>(seconds);
    struct tm local;
    if (!localtime_r(&t, &local))
        return false;
    offset = local.tm_gmtoff;
    return true;
}

}  // namespace

bool LocalTimeToEpoch(int year, int month, int day, int hour, int minute, int second, time_t& result)
{
    if (month >= 1 && month <= 12)
    {
        // The fields read as UTC, then moved by the zone's offset. Where that
        // offset holds at the answer and three days either side (more than
        // any two offsets differ), the local time occurs exactly once and
        // this is mktime's answer.
        const int64_t asUtc = (DaysToMonthStart(year, month) + day - 1) * kSecondsPerDay + int64_t(hour) * 3600 +
                              int64_t(minute) * 60 + second;
        long offset = 0;
        if (OffsetAt(asUtc, offset))
        {
            const int64_t t = asUtc - offset;
            long at = 0;
            long before = 0;
            long after = 0;
            if (OffsetAt(t, at) && OffsetAt(t - kWindow, before) && OffsetAt(t + kWindow, after) && at == offset &&
                before == offset && after == offset)
            {
                // mktime's -1 is its error, whatever the time.
                if (t == -1)
                    return false;
                result = static_cast<time_t>(t);
                return true;
            }
        }
    }
    // Near a change of offset (a time that occurs twice or not at all) the
    // C library decides, as it always did.
    const time_t taken = LocalDateTime(year, month, day, hour, minute, second);
    if (taken == static_cast<time_t>(-1))
        return false;
    result = taken;
    return true;
}

time_t LocalDateTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // as the wall clock reads on that day
    return mktime(&local);
}
