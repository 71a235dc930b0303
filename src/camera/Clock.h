#pragma once
// The program's whole-second clock and its sleeps. Every schedule (bulb
// timing, reconnection, time-lapse, photobooth countdown) reads time here,
// so tests can replace it and run without waiting.

#include <ctime>
#include <functional>

namespace Clock {

// Seconds since the epoch, like time(nullptr).
time_t Now();

// Sleeps the calling thread.
void SleepMilliseconds(int ms);
void SleepSeconds(int seconds);

// Test hooks: a null function restores the real clock or sleep.
void SetNowFunction(std::function<time_t()> now);
void SetSleepFunction(std::function<void(int ms)> sleep);

}  // namespace Clock
