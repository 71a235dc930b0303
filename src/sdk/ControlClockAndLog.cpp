// Test control: the simulated clock, the call log and the references.
#include "sdk/SimulatedCamera.h"

#include "sdk/ControlHelpers.h"

#include <algorithm>

namespace sdksim {

// Each body's offset grows by what the clock loses, so clock plus offset stays the same in whole
// seconds: with the clock at 1000 and a start of 400, the offset gains 600 and 400 + 600 is 1000
// again.
void UseSimulatedClock(int64_t startSeconds)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Bodies keep the time they show across the switch.
    int64_t before = state.clock.NowMs() / 1000;
    state.clock.UseSimulated(startSeconds * 1000);
    for (const BodyPtr& body : state.bodies)
        body->clockOffsetSeconds += before - startSeconds;
    // The event thread may be asleep until a timer's due moment on the old clock, so it has to
    // look at the clock again.
    state.events.Wake();
}

void AdvanceClock(int64_t milliseconds)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // The computer's clock cannot be pushed, and the simulated one does not run backwards.
    if (!state.clock.Simulated() || milliseconds <= 0)
        return;
    // Step by step, so each timed action sees the clock at its own moment.
    int64_t end = state.clock.NowMs() + milliseconds;
    while (state.clock.NowMs() < end) {
        // The last step is cut to what remains: 250 ms runs as 100, 100 and 50. Timers run here on
        // the calling thread with the lock held.
        state.clock.Advance(std::min<int64_t>(end - state.clock.NowMs(), 100));
        state.events.RunDueTimers(state);
    }
}

void UseRealClock()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    int64_t before = state.clock.NowMs() / 1000;
    state.clock.UseReal();
    // Read only after the switch, as the offsets need the difference between the two clocks.
    int64_t after = state.clock.NowMs() / 1000;
    for (const BodyPtr& body : state.bodies)
        body->clockOffsetSeconds += before - after;
    state.events.Wake();
}

int64_t ClockNowMs()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.clock.NowMs();
}

void KeepCallLog(bool keep)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.log.Keep(keep);
}

std::vector<LoggedCall> Calls()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.log.Calls();
}

std::vector<LoggedCall> CallsTo(const std::string& call, const std::vector<int64_t>& argsPrefix)
{
    std::vector<LoggedCall> matching;
    // Calls() takes the lock itself and the mutex is not recursive, so this function must not be
    // called with the lock held.
    for (const LoggedCall& logged : Calls()) {
        if (logged.call != call || logged.args.size() < argsPrefix.size())
            continue;
        // The size test above keeps this from reading past a shorter argument list. An empty
        // prefix matches each call of that name; {5} matches {5, 0} but not {7, 5}.
        if (std::equal(argsPrefix.begin(), argsPrefix.end(), logged.args.begin()))
            matching.push_back(logged);
    }
    return matching;
}

size_t CountCalls(const std::string& call, const std::vector<int64_t>& argsPrefix)
{
    return CallsTo(call, argsPrefix).size();
}

void ClearCalls()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.log.Clear();
}

std::vector<LiveObject> LiveObjects()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.objects.Live();
}

int DoubleReleases()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.objects.DoubleReleases();
}

int UsesAfterRelease()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.objects.UsesAfterRelease();
}

int ForeignReferences()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.objects.ForeignReferences();
}

std::vector<LiveObject> LeaksAtTerminate()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.leaksAtTerminate;
}

}  // namespace sdksim
