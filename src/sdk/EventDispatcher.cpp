/*
 * Delivers queued events to the registered handlers, one at a time, on a thread of its own that
 * starts with the first event, timer or wait. All state here is guarded by the SDK state's mutex,
 * which callers hold and which is let go only while waiting, joining or calling a handler. m_wake
 * tells the thread that there is work; m_progress tells waiting callers that something was
 * finished. On the computer's clock the thread also runs the timers, while on the simulated clock
 * AdvanceClock runs them.
 */
#include "sdk/EventDispatcher.h"

#include "sdk/SdkState.h"

#include <algorithm>
#include <chrono>

namespace sdksim {

namespace {

// True only on a thread inside Run. The waits return at once there, because a handler waiting for
// its own delivery to end would never wake.
thread_local bool t_dispatching = false;

}  // namespace

bool EventDispatcher::OnDispatchThread()
{
    return t_dispatching;
}

void EventDispatcher::Queue(PendingEvent event)
{
    // Noted when queued, not when delivered: an event from before a shutdown still goes out, one
    // queued after it does not.
    event.fromLiveBody = event.body->attached && !event.body->shutDown;
    m_queue.push_back(std::move(event));
    EnsureThread();
    m_wake.notify_all();
}

uint64_t EventDispatcher::After(int64_t dueMs, std::function<void(SdkState&)> action, bool settles)
{
    // The number is both the handle for Cancel and the tie-breaker between timers due at the same
    // moment.
    uint64_t timer = m_timerOrder++;
    m_timers.push_back(Timer{dueMs, timer, settles, std::move(action)});
    EnsureThread();
    m_wake.notify_all();
    return timer;
}

void EventDispatcher::Cancel(uint64_t timer)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.order == timer; }),
                   m_timers.end());
    // The cancelled timer may have been the last one WaitUntilDelivered was waiting for. An
    // unknown number removes nothing.
    m_progress.notify_all();
}

void EventDispatcher::RunDueTimers(SdkState& state)
{
    // Earliest first; a timer may add timers, which run in this pass when due.
    for (;;) {
        int64_t now = state.clock.NowMs();
        auto due = std::min_element(m_timers.begin(), m_timers.end(), [](const Timer& a, const Timer& b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
        });
        if (due == m_timers.end() || due->dueMs > now)
            return;
        // Taken out of the list before it runs, as the action may add timers and so move the
        // list's storage. This also keeps it from running twice.
        std::function<void(SdkState&)> action = std::move(due->action);
        m_timers.erase(due);
        action(state);
        m_progress.notify_all();
    }
}

void EventDispatcher::SetDeterministic(bool on)
{
    m_deterministic = on;
    // An allowance left from before the switch would let events out that nobody asked for.
    m_allowance = 0;
    m_wake.notify_all();
}

bool EventDispatcher::MayDeliver() const
{
    return !m_queue.empty() && (!m_deterministic || m_allowance > 0);
}

size_t EventDispatcher::Deliver(Lock& lock, size_t count)
{
    if (OnDispatchThread() || count == 0)
        return 0;
    EnsureThread();
    size_t before = m_delivered.size();
    m_allowance = count;
    m_wake.notify_all();
    // Waits for the running handler to return as well. With 2 events queued and a count of 5, it
    // ends on the empty queue and the 3 left over are dropped below, so later events stay queued.
    m_progress.wait(lock, [&] { return m_stop || (!m_running && (m_allowance == 0 || m_queue.empty())); });
    m_allowance = 0;
    return m_delivered.size() - before;
}

bool EventDispatcher::SettlingTimers() const
{
    for (const Timer& timer : m_timers)
        if (timer.settles)
            return true;
    return false;
}

void EventDispatcher::WaitUntilDelivered(SdkState& state, Lock& lock)
{
    if (OnDispatchThread())
        return;
    EnsureThread();
    m_wake.notify_all();
    // On the computer's clock the shots under way come first (the simulated
    // clock moves only when the test says).
    if (!state.clock.Simulated())
        m_progress.wait(lock, [&] { return m_stop || !SettlingTimers(); });
    if (m_deterministic) {
        // SIZE_MAX is never counted down, so events that handlers queue meanwhile are delivered
        // too.
        Deliver(lock, SIZE_MAX);
        return;
    }
    m_progress.wait(lock, [&] { return m_stop || (!m_running && m_queue.empty()); });
}

void EventDispatcher::WaitWhileRunning(Lock& lock, const Body* body, EventKind kind)
{
    if (OnDispatchThread())
        return;
    ++m_waitingForHandler;
    // Waits only for a handler of this body and this kind; other handlers do not hold the caller
    // up. m_waitingForHandler shows how many callers are stuck here.
    m_progress.wait(lock, [&] { return !(m_running && m_runningBody == body && m_runningKind == kind); });
    --m_waitingForHandler;
}

void EventDispatcher::EnsureThread()
{
    if (m_thread.joinable())
        return;
    m_stop = false;
    // Each thread knows its own number, so an old one can tell that it has been replaced even
    // after m_stop is false again.
    uint64_t generation = ++m_generation;
    m_thread = std::thread([this, generation] { Run(generation); });
}

void EventDispatcher::Stop(SdkState& state, Lock& lock)
{
    // A queued event owns a reference to its item, which no handler will now take over.
    for (PendingEvent& event : m_queue)
        if (event.item)
            state.objects.Release(event.item);
    m_queue.clear();
    m_timers.clear();
    m_allowance = 0;
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_wake.notify_all();
    m_progress.notify_all();
    if (OnDispatchThread()) {
        m_thread.detach();      // asked from a handler: the thread ends after it
        // The handler may queue something before it returns, which starts a new thread and clears
        // m_stop. The new number still ends the old thread.
        ++m_generation;
        return;
    }
    // Moved out first, so that m_thread is free while the lock is open. The thread needs the lock
    // to leave its loop, so joining with it held would hang.
    std::thread thread = std::move(m_thread);
    lock.unlock();
    thread.join();
    lock.lock();
}

void EventDispatcher::Run(uint64_t generation)
{
    t_dispatching = true;
    SdkState& state = State();
    Lock lock(state.mutex);
    while (!m_stop && generation == m_generation) {
        if (!state.clock.Simulated())
            RunDueTimers(state);
        if (MayDeliver()) {
            DeliverOne(state, lock);
            continue;
        }
        // Nothing more may be delivered now, so waiting callers test their conditions again.
        m_progress.notify_all();
        if (!state.clock.Simulated() && !m_timers.empty()) {
            int64_t next = INT64_MAX;
            for (const Timer& timer : m_timers)
                next = std::min(next, timer.dueMs);
            // At least 1 ms, so a timer that has just become due does not give a zero or negative
            // wait. A new earlier timer wakes the thread through After.
            int64_t waitMs = std::max<int64_t>(1, next - state.clock.NowMs());
            m_wake.wait_for(lock, std::chrono::milliseconds(waitMs));
        } else {
            m_wake.wait(lock);
        }
    }
    m_progress.notify_all();
}

void EventDispatcher::DeliverOne(SdkState& state, Lock& lock)
{
    PendingEvent event = std::move(m_queue.front());
    m_queue.pop_front();
    if (m_deterministic && m_allowance > 0 && m_allowance != SIZE_MAX)
        --m_allowance;

    Body* body = event.body.get();
    // A body that went away still tells of its own shut-down and of what came
    // before it, and nothing after it.
    bool farewell = event.kind == EventKind::State && event.event == kEdsStateEvent_Shutdown;
    // After a detach, a property event queued too late calls nobody, but the shutdown event does.
    // Without a camera object no handler is called at all.
    bool reachable = body->cameraObject && (event.fromLiveBody || farewell);
    // Copied under the lock, so a handler replaced during the call does not disturb it.
    const EventHandlers handlers = reachable ? body->handlers : EventHandlers();
    bool handled = false;
    // Set before the lock is let go, so that waiting callers see the handler as running. The
    // handler is called without the lock because it may call back into the SDK.
    m_running = true;
    m_runningBody = body;
    m_runningKind = event.kind;
    lock.unlock();
    switch (event.kind) {
    case EventKind::Property:
        if (handlers.property) {
            handlers.property(event.event, event.property, event.parameter, handlers.propertyContext);
            handled = true;
        }
        break;
    case EventKind::Object:
        if (handlers.object) {
            handlers.object(event.event, event.item, handlers.objectContext);
            handled = true;
        }
        break;
    case EventKind::State:
        if (handlers.state) {
            handlers.state(event.event, event.parameter, handlers.stateContext);
            handled = true;
        }
        break;
    }
    lock.lock();
    // A handler that was called takes over the item reference; otherwise it is given back here.
    if (!handled && event.item)
        state.objects.Release(event.item);     // nobody took the item
    // The oldest entries go in one block once twice kDeliveredKept is reached, so the list need
    // not be shifted for each event.
    if (m_delivered.size() >= 2 * kDeliveredKept)
        m_delivered.erase(m_delivered.begin(), m_delivered.begin() + long(kDeliveredKept));
    // Events that no handler took are recorded too, with handled false.
    m_delivered.push_back(DeliveredEvent{body->ProductName(), event.kind, event.event, event.property,
                                         event.parameter, handled});
    m_running = false;
    m_runningBody = nullptr;
    m_progress.notify_all();
}

}  // namespace sdksim
