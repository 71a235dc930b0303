/*
 * Gives milliseconds since 1970, from the stepped value when simulated, otherwise from
 * system_clock.
 */
#include "sdk/SimClock.h"

#include <chrono>

namespace sdksim {

int64_t SimClock::NowMs() const
{
    if (m_simulated)
        return m_nowMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace sdksim
