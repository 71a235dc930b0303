#pragma once
// Waiting in tests without a display for what another thread does.

#include <chrono>
#include <functional>
#include <thread>

// Polls a condition the stand-in's or the program's threads change; bounded,
// never a fixed wait. Returns whether it came true in time.
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
