/*
 * Time and sleep requests go to a replaceable function if one is set, otherwise to the system; one
 * mutex guards both functions.
 */
#include "camera/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Clock {
namespace {

std::mutex g_mutex;
std::function<time_t()> g_now;
std::function<void(int)> g_sleep;

}  // namespace

time_t Now()
{
    // The copy is called after the lock is released, so a hook may itself use Clock without
    // deadlock.
    std::function<time_t()> now;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        now = g_now;
    }
    return now ? now() : time(nullptr);
}

void SleepMilliseconds(int ms)
{
    std::function<void(int)> sleep;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        sleep = g_sleep;
    }
    // A hook also receives zero and negative times; the real sleep skips them.
    if (sleep)
        sleep(ms);
    else if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SleepSeconds(int seconds)
{
    SleepMilliseconds(seconds * 1000);
}

void SetNowFunction(std::function<time_t()> now)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_now = std::move(now);
}

void SetSleepFunction(std::function<void(int ms)> sleep)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sleep = std::move(sleep);
}

}  // namespace Clock
