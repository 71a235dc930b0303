/*
 * Holds the one shared state and the helpers that fill it with bodies and put events in its queue.
 * EnsureSetup reads the environment once and passes each name to AttachBody, which builds a body
 * from its profile and sets its clock. The queue helpers only pack their arguments into a
 * PendingEvent and leave delivery to the dispatcher.
 */
#include "sdk/SdkState.h"

#include "sdk/EnvSetup.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace sdksim {

SdkState& State()
{
    static SdkState* state = new SdkState;
    return *state;
}

namespace {

// The body's clock from its profile text, as an offset from the stand-in's clock.
int64_t ClockOffset(const SdkState& state, const std::string& clock)
{
    struct tm fields = {};
    if (std::sscanf(clock.c_str(), "%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                    &fields.tm_hour, &fields.tm_min, &fields.tm_sec) != 6)
        return 0;
    // struct tm counts years from 1900 and months from 0; timegm reads the fields as UTC, so the
    // computer's time zone has no effect.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    int64_t bodySeconds = int64_t(timegm(&fields));
    return bodySeconds - state.clock.NowMs() / 1000;
}

}  // namespace

BodyPtr AttachBody(SdkState& state, const std::string& productName)
{
    const BodyProfile* profile = FindBodyProfile(productName);
    if (!profile)
        return nullptr;
    auto body = std::make_shared<Body>(*profile, state.nextBodyNumber++);
    body->clockOffsetSeconds = ClockOffset(state, profile->clock);
    state.bodies.push_back(body);
    return body;
}

void EnsureSetup(SdkState& state)
{
    if (state.setupDone)
        return;
    // Set first, so the environment is read once even if its text turns out to be malformed.
    state.setupDone = true;
    CameraSetup setup = ParseCameraSetup(std::getenv("VARLEN_CAMERAS"));
    if (!setup.error.empty())
        std::fprintf(stderr, "VARLEN_CAMERAS ignored: %s\n", setup.error.c_str());
    for (const std::string& name : setup.productNames)
        AttachBody(state, name);
}

void QueuePropertyEvent(SdkState& state, const BodyPtr& body, EdsPropertyEvent propertyEvent, EdsPropertyID id,
                        EdsUInt32 parameter)
{
    PendingEvent event;
    event.body = body;
    event.kind = EventKind::Property;
    event.event = propertyEvent;
    event.property = id;
    event.parameter = parameter;
    state.events.Queue(std::move(event));
}

void QueuePropertyChanged(SdkState& state, const BodyPtr& body, EdsPropertyID id, EdsInt32 parameter)
{
    // The cast keeps the bits: -1 travels as 0xFFFFFFFF.
    QueuePropertyEvent(state, body, kEdsPropertyEvent_PropertyChanged, id, EdsUInt32(parameter));
}

void QueueStateEvent(SdkState& state, const BodyPtr& body, EdsStateEvent stateEvent, EdsUInt32 parameter)
{
    PendingEvent event;
    event.body = body;
    event.kind = EventKind::State;
    event.event = stateEvent;
    event.parameter = parameter;
    state.events.Queue(std::move(event));
}

}  // namespace sdksim
