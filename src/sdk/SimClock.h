// The stand-in's clock: the computer's clock, or a simulated one that tests
// step so that timed camera behaviour (shot delays, bulb seconds, the body's
// own clock) never needs a real wait.
#ifndef VARLEN_SDK_SIMCLOCK_H
#define VARLEN_SDK_SIMCLOCK_H

#include <cstdint>

namespace sdksim {

class SimClock {
public:
    // Milliseconds since 1970 (UTC).
    int64_t NowMs() const;
    bool Simulated() const { return m_simulated; }
    void UseSimulated(int64_t startMs) { m_simulated = true; m_nowMs = startMs; }
    void UseReal() { m_simulated = false; }
    void Advance(int64_t ms) { m_nowMs += ms; }

private:
    bool m_simulated = false;
    int64_t m_nowMs = 0;
};

}  // namespace sdksim

#endif
