#pragma once
// For tests that run in chosen time zones, and that name moments in UTC.

#include <cstdlib>
#include <ctime>
#include <string>

// While it lives, the test may switch zones; the zone the run had comes
// back when it goes (unset where it was unset).
class TimeZoneSwitch
{
public:
    TimeZoneSwitch()
    {
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (zone)
            m_savedZone = zone;
    }
    ~TimeZoneSwitch()
    {
        if (m_hadZone)
            setenv("TZ", m_savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneSwitch(const TimeZoneSwitch&) = delete;
    TimeZoneSwitch& operator=(const TimeZoneSwitch&) = delete;

    static void Use(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_savedZone;
};

// Seconds since the epoch of a UTC date and time.
inline time_t Utc(int year, int month, int day, int hour, int minute, int second)
{
    struct tm when = {};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return timegm(&when);
}
