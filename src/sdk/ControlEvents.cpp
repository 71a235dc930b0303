// Test control: faults, scripted events and their delivery.
#include "sdk/SimulatedCamera.h"

#include "sdk/ControlHelpers.h"

namespace sdksim {

void FailCall(const std::string& call, EdsError code, int times, int64_t match)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.faults.Fail(call, code, times, match);
}

// A refused write is an ordinary call fault whose match value is the property ID. FailCall takes
// the lock, so none is taken here.
void RefuseWrite(EdsPropertyID id, EdsError code, int times)
{
    FailCall("EdsSetPropertyData", code, times, id);
}

void ReplaceWrite(EdsPropertyID id, uint32_t value, int times)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // The replacement is held as four bytes in host order, the same form SetValue hands to a body.
    state.faults.ReplaceWrite(id, UInt32Bytes(value), times);
}

void FailRead(EdsPropertyID id, EdsError code, int times)
{
    // Reads are matched under a rule name of their own instead of the name of one SDK call.
    FailCall(kPropertyReadRule, code, times, id);
}

void ClearFaults()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.faults.Clear();
}

void SendPropertyEvent(const std::string& camera, EdsPropertyEvent kind, EdsPropertyID id, EdsUInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // An unknown camera name is passed over in silence; the caller gets no sign of it.
    if (body)
        QueuePropertyEvent(state, body, kind, id, parameter);
}

void SendStateEvent(const std::string& camera, EdsStateEvent event, EdsUInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (body)
        QueueStateEvent(state, body, event, parameter);
}

void ShutDown(const std::string& camera, EdsUInt32 reason)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // A body that is already shut down is left alone, so a second call queues no second shutdown
    // event.
    if (!body || body->shutDown)
        return;
    // The body counts as gone before its event is queued. The event still reaches the handler
    // because the dispatcher lets a shutdown through from a body that is no longer live.
    body->shutDown = true;
    body->sessionOpen = false;
    QueueStateEvent(state, body, kEdsStateEvent_Shutdown, reason);
}

void AnnounceShutDownSoon(const std::string& camera, int64_t shutDownAfterMs)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return;
    QueueStateEvent(state, body, kEdsStateEvent_WillSoonShutDown, 0);
    // A negative delay gives the warning alone, with no shutdown to follow.
    if (shutDownAfterMs < 0)
        return;
    // The count is remembered to notice an extension made in the meantime: if it was 0 here and is
    // 1 when the timer fires, the shutdown is called off.
    int extensions = body->shutDownTimerExtensions;
    // The action holds its own BodyPtr, since the body may be detached before the timer is due. It
    // runs with the lock held, so it must not take it again.
    state.events.After(state.clock.NowMs() + shutDownAfterMs, [body, extensions](SdkState& s) {
        if (body->shutDown || body->shutDownTimerExtensions != extensions)
            return;
        body->shutDown = true;
        body->sessionOpen = false;
        QueueStateEvent(s, body, kEdsStateEvent_Shutdown, 0);
    });
}

void CaptureError(const std::string& camera, EdsUInt32 code)
{
    SendStateEvent(camera, kEdsStateEvent_CaptureError, code);
}

void SetDeterministicEvents(bool on)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.events.SetDeterministic(on);
}

size_t DeliverEvents(size_t count)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Without deterministic mode the count has no meaning: the call waits for the queue to empty
    // and returns 0, not the number of events delivered.
    if (!state.events.Deterministic()) {
        state.events.WaitUntilDelivered(state, lock);
        return 0;
    }
    // The lock goes along because the wait inside must let it go for the event thread to work.
    return state.events.Deliver(lock, count);
}

void WaitUntilEventsDelivered()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.events.WaitUntilDelivered(state, lock);
}

size_t QueuedEvents()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.events.Queued();
}

int CallsWaitingForCallback()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.events.CallsWaitingForHandler();
}

std::vector<DeliveredEvent> DeliveredEvents()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.events.Delivered();
}

void ClearDeliveredEvents()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.events.ClearDelivered();
}

}  // namespace sdksim
