// Delivers the bodies' property, object and state events on a thread of the
// stand-in's own, one at a time and in order, with no stand-in lock held
// while a handler runs (handlers call back into the SDK). Also runs the
// timed actions of the bodies (shot delays, bulb seconds).
//
// In deterministic mode events wait in the queue until a test asks for them;
// they are then delivered on the same thread while the test waits.
#ifndef VARLEN_SDK_EVENTDISPATCHER_H
#define VARLEN_SDK_EVENTDISPATCHER_H

#include "sdk/CameraSdk.h"
#include "sdk/SimulatedBody.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdksim {

struct SdkState;

enum class EventKind { Property, Object, State };

struct PendingEvent {
    BodyPtr body;
    EventKind kind = EventKind::State;
    uint32_t event = 0;
    uint32_t property = 0;      // property events
    uint32_t parameter = 0;     // property and state events
    EdsBaseRef item = nullptr;  // object events: one counted reference, for the receiver
    bool fromLiveBody = true;   // queued while the body was attached and on
};

struct DeliveredEvent {
    std::string productName;
    EventKind kind;
    uint32_t event;
    uint32_t property;
    uint32_t parameter;
    bool handled;               // a handler was installed and ran
};

// Every member is used with the stand-in's lock held; the waits take it.
class EventDispatcher {
public:
    using Lock = std::unique_lock<std::mutex>;

    void Queue(PendingEvent event);
    // A timed action, run with the lock held when the clock reaches it.
    // Waiting for "all delivered" on the computer's clock also waits for
    // settling actions (a shot's files), not for open-ended ones (bulb ticks).
    uint64_t After(int64_t dueMs, std::function<void(SdkState&)> action, bool settles = true);
    void Cancel(uint64_t timer);
    void RunDueTimers(SdkState& state);
    size_t PendingTimers() const { return m_timers.size(); }

    void SetDeterministic(bool on);
    bool Deterministic() const { return m_deterministic; }
    // Deterministic mode: delivers up to `count` queued events (events queued
    // by the handlers meanwhile included) and returns how many were.
    size_t Deliver(Lock& lock, size_t count);
    // Waits until the queue is empty and no handler runs (delivering first in
    // deterministic mode).
    void WaitUntilDelivered(SdkState& state, Lock& lock);
    size_t Queued() const { return m_queue.size(); }

    // Waits while a handler of that kind runs for the body, unless the caller
    // is that handler itself.
    void WaitWhileRunning(Lock& lock, const Body* body, EventKind kind);
    int CallsWaitingForHandler() const { return m_waitingForHandler; }

    // Drops the queue (releasing items) and ends the thread.
    void Stop(SdkState& state, Lock& lock);
    void Wake() { m_wake.notify_all(); }

    // The latest delivered events (the oldest are dropped past twice this).
    static constexpr size_t kDeliveredKept = 100000;
    const std::vector<DeliveredEvent>& Delivered() const { return m_delivered; }
    void ClearDelivered() { m_delivered.clear(); }
    static bool OnDispatchThread();

private:
    void EnsureThread();
    void Run(uint64_t generation);
    void DeliverOne(SdkState& state, Lock& lock);
    bool MayDeliver() const;

    std::deque<PendingEvent> m_queue;
    struct Timer { int64_t dueMs; uint64_t order; bool settles; std::function<void(SdkState&)> action; };
    bool SettlingTimers() const;
    std::vector<Timer> m_timers;
    uint64_t m_timerOrder = 0;
    std::vector<DeliveredEvent> m_delivered;

    bool m_deterministic = false;
    size_t m_allowance = 0;      // deterministic mode: events the test asked for
    bool m_running = false;      // a handler is under way
    const Body* m_runningBody = nullptr;
    EventKind m_runningKind = EventKind::State;
    bool m_stop = false;
    int m_waitingForHandler = 0; // callers inside WaitWhileRunning's wait
    uint64_t m_generation = 0;   // a thread let go from inside a handler ends when this moves on

    std::thread m_thread;
    std::condition_variable m_wake;      // the dispatch thread waits here
    std::condition_variable m_progress;  // callers wait here
};

}  // namespace sdksim

#endif
