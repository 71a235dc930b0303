/*
 * Gives tests the photographer's side of the simulated camera: they attach bodies, change values,
 * inject failures, steer time and events, and read back what the program did. The functions work
 * on the one shared SdkState and lock its mutex before touching it. That mutex is not recursive,
 * so a function built on another public one, such as SetValue on SetBytes, must not hold the lock
 * when it calls it. A camera name is resolved by FindBody, and a name without a body gives false,
 * an empty result or no action. Changes the program should hear about are queued as events.
 */
#include "sdk/SimulatedCamera.h"

#include "sdk/BodyBehaviour.h"
#include "sdk/BodyProfile.h"
#include "sdk/EnvSetup.h"
#include "sdk/PropertyRules.h"
#include "sdk/SdkState.h"

#include <algorithm>
#include <cstring>

namespace sdksim {

namespace {

using Lock = std::unique_lock<std::mutex>;

// The caller holds the lock. A name without a profile is compared as it stands, and the first
// match in the list wins, so a second body of the same product cannot be reached by name. Detached
// bodies have left the list and are not found.
BodyPtr FindBody(SdkState& state, const std::string& camera)
{
    const BodyProfile* profile = FindBodyProfile(camera);
    const std::string& name = profile ? profile->productName : camera;
    for (const BodyPtr& body : state.bodies)
        if (body->ProductName() == name)
            return body;
    return nullptr;
}

// Uses the machine's own byte order: 5 becomes 05 00 00 00 on a little-endian machine.
std::vector<uint8_t> UInt32Bytes(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// Events are stopped first, so that none is still on its way to a handler while the objects and
// bodies it refers to are taken down.
void StopEverything(SdkState& state, Lock& lock)
{
    state.events.Stop(state, lock);
    state.events.SetDeterministic(false);
    state.events.ClearDelivered();
    state.objects.ReleaseEverything();
    state.objects.Clear();
    // A BodyPtr held elsewhere outlives the list, so the flag has to tell its holder that the
    // camera is gone.
    for (const BodyPtr& body : state.bodies)
        body->attached = false;
    state.bodies.clear();
    state.leaksAtTerminate.clear();
    state.initialized = false;
}

}  // namespace

// Ends with no bodies, no logged calls, no faults, the real clock and the 250 ms shot delay.
// Whether the log keeps calls is not changed here.
void Reset()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.downloadsHeld = false;          // a held download must finish for the event thread to end
    state.downloadLatch.notify_all();
    StopEverything(state, lock);
    state.log.Clear();
    state.faults.Clear();
    state.clock.UseReal();
    state.pictureMaker = nullptr;
    state.shotDelayMs = 250;
    state.downloadsHeld = false;
    state.downloadLatch.notify_all();
    state.transferBeforeShotReturns = false;
    state.setupDone = true;
}

void UseCameraSetup(const char* value)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Camera references the program still holds then answer kEdsErr_DeviceNotFound. No Shutdown
    // event is queued for these bodies, unlike in DetachCamera.
    for (const BodyPtr& body : state.bodies)
        body->attached = false;
    state.bodies.clear();
    CameraSetup setup = ParseCameraSetup(value);
    for (const std::string& name : setup.productNames)
        AttachBody(state, name);
    state.setupDone = true;
}

void UseEnvironmentSetup()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    for (const BodyPtr& body : state.bodies)
        body->attached = false;
    state.bodies.clear();
    // Reset, UseCameraSetup and AttachCamera leave this flag set, so it has to be lowered before
    // EnsureSetup is asked again.
    state.setupDone = false;
    EnsureSetup(state);
}

bool AttachCamera(const std::string& productName)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Set before the attempt, so even a product that cannot be attached counts as a setup made by
    // hand.
    state.setupDone = true;
    return AttachBody(state, productName) != nullptr;
}

bool DetachCamera(const std::string& productName)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, productName);
    if (!body)
        return false;
    // The local BodyPtr keeps the body alive after it leaves the list, which the event below
    // needs.
    body->attached = false;
    for (auto it = state.bodies.begin(); it != state.bodies.end(); ++it) {
        if (*it == body) {
            state.bodies.erase(it);
            break;
        }
    }
    // Without a camera object the program never got a reference to this body, so there is nobody
    // to tell.
    if (body->cameraObject)
        QueueStateEvent(state, body, kEdsStateEvent_Shutdown, 0);
    return true;
}

std::vector<std::string> AttachedCameras()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Asking for the list can itself bring the setup about. The lookups by name do not do this, so
    // before any setup they find no body.
    EnsureSetup(state);
    std::vector<std::string> names;
    for (const BodyPtr& body : state.bodies)
        names.push_back(body->ProductName());
    return names;
}

std::vector<std::string> KnownCameras()
{
    return KnownProductNames();
}

bool SetValue(const std::string& camera, EdsPropertyID id, uint32_t value, EdsInt32 parameter)
{
    return SetBytes(camera, id, UInt32Bytes(value), parameter);
}

bool SetBytes(const std::string& camera, EdsPropertyID id, const std::vector<uint8_t>& bytes, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // Goes through the same path as a change made on the camera itself, unlike RemoveProperty,
    // which edits the body directly.
    ChangeOnBody(state, body, id, parameter, bytes);
    return true;
}

bool SetText(const std::string& camera, EdsPropertyID id, const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The closing NUL is part of the stored value: "AB" is kept as three bytes.
    bytes.push_back(0);
    return SetBytes(camera, id, bytes, 0);
}

bool SetAllowedValues(const std::string& camera, EdsPropertyID id, const std::vector<uint32_t>& allowed)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // The new list is in place before the event is queued, so a handler that reads the description
    // in answer gets the new values.
    body->SetAllowed(id, allowed);
    PendingEvent event;
    event.body = body;
    event.kind = EventKind::Property;
    event.event = kEdsPropertyEvent_PropertyDescChanged;
    event.property = id;
    state.events.Queue(std::move(event));
    return true;
}

bool RemoveProperty(const std::string& camera, EdsPropertyID id, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // No event is queued here; the program finds out when it next asks for the property.
    body->Remove(id, parameter);
    return true;
}

bool Value(const std::string& camera, EdsPropertyID id, uint32_t& value, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // For an unknown camera `value` is left untouched, so check the result before using it.
    return body && body->GetUInt32(id, parameter, value);
}

std::vector<uint8_t> Bytes(const std::string& camera, EdsPropertyID id, EdsInt32 parameter)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    const PropertyValue* value = body ? body->Find(id, parameter) : nullptr;
    // The result is a copy made under the lock, so later changes on the body do not reach it.
    // Empty can mean no such camera, no such property or a value of no bytes.
    return value ? value->bytes : std::vector<uint8_t>();
}

std::string Text(const std::string& camera, EdsPropertyID id)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    return body ? body->GetText(id) : std::string();
}

std::vector<int32_t> AllowedValues(const std::string& camera, EdsPropertyID id)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // Allowed values are looked up under parameter 0 only.
    const PropertyValue* value = body ? body->Find(id, 0) : nullptr;
    return value ? value->allowed : std::vector<int32_t>();
}

EdsTime BodyClockNow(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // An unknown camera gives all zeros, which no real date can be, since months start at 1.
    return body ? BodyClock(state, *body) : EdsTime{0, 0, 0, 0, 0, 0, 0};
}

// All fields are copied under one lock, so they belong to the same moment. A detached camera is no
// longer found and gives the default status, while one that was shut down still reports its own.
BodyStatus Status(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyStatus status;
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return status;
    status.attached = body->attached;
    status.sessionOpen = body->sessionOpen;
    status.shutDown = body->shutDown;
    status.propertyHandler = body->handlers.property != nullptr;
    status.objectHandler = body->handlers.object != nullptr;
    status.stateHandler = body->handlers.state != nullptr;
    status.uiLockDepth = body->uiLockDepth;
    status.shutDownTimerExtensions = body->shutDownTimerExtensions;
    status.capacitySet = body->capacitySet;
    status.capacity = body->capacity;
    status.shotsTaken = body->shotsTaken;
    status.shotUnderWay = body->shotUnderWay;
    status.bulbExposing = body->bulbExposing;
    status.evfAfRunning = body->evfAfRunning;
    status.lensFocusPosition = body->lensFocusPosition;
    status.fileCounter = body->fileCounter;
    return status;
}

bool ShootOnBody(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    // This calls the overload that takes the state and the body, which expects the lock to be held
    // already.
    return body && ShootOnBody(state, body);
}

bool SetCard(const std::string& camera, bool present, bool full)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    body->cardPresent = present;
    body->cardFull = full;
    return true;
}

bool SetJpegBeforeRaw(const std::string& camera, bool jpegFirst)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    body->jpegBeforeRaw = jpegFirst;
    return true;
}

void SetPictureMaker(PictureMaker maker)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.pictureMaker = std::move(maker);
}

void SetShotDelay(int64_t milliseconds)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // A negative delay counts as none: -5 is stored as 0.
    state.shotDelayMs = std::max<int64_t>(0, milliseconds);
}

void HoldDownloadsHalfway(bool hold)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    state.downloadsHeld = hold;
    // Waiting downloads look at the flag again only when woken; without this, letting go of the
    // hold would leave them asleep.
    state.downloadLatch.notify_all();
}

int DownloadsWaiting()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.downloadsWaiting;
}

void SetTransferBeforeShotReturns(bool on)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // EdsSendCommand reads this after each successful command; turning it on does not hurry a shot
    // already under way.
    state.transferBeforeShotReturns = on;
}

bool SwitchOn(const std::string& camera)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    BodyPtr body = FindBody(state, camera);
    if (!body)
        return false;
    // Only the power comes back. ShutDown also closed the session, so calls that need one answer
    // kEdsErr_SessionNotOpen until the program opens it again.
    body->shutDown = false;
    return true;
}

void FailCall(const std::string& call, EdsError code, int times, int64_t match)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // CallScope::Fault offers the call's first numeric argument for comparison with `match`. For
    // EdsSendCommand that is the command, not its parameter.
    state.faults.Fail(call, code, times, match);
}

void RefuseWrite(EdsPropertyID id, EdsError code, int times)
{
    // Works because the property id is the first argument logged after the reference.
    FailCall("EdsSetPropertyData", code, times, id);
}

void ReplaceWrite(EdsPropertyID id, uint32_t value, int times)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // The replacement is four bytes long whatever size the property has.
    state.faults.ReplaceWrite(id, UInt32Bytes(value), times);
}

void FailRead(EdsPropertyID id, EdsError code, int times)
{
    // With `times` 1, a failing size query uses the rule up and a data read straight after it is
    // answered normally.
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
    if (!body)
        return;
    // Only the event is sent and the stored value stays as it is, so a test can announce a change
    // that did not happen. SetBytes is the way to change the value.
    PendingEvent event;
    event.body = body;
    event.kind = EventKind::Property;
    event.event = kind;
    event.property = id;
    event.parameter = parameter;
    state.events.Queue(std::move(event));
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
    if (!body || body->shutDown)
        return;
    // The state changes before the event is queued, so a handler already meets a camera that
    // cannot talk. The body stays in the list, which lets SwitchOn find it later. A second
    // ShutDown returns above and queues nothing.
    body->shutDown = true;
    body->sessionOpen = false;
    QueueStateEvent(state, body, kEdsStateEvent_Shutdown, reason);
}

void AnnounceShutDownSoon(const std::string& camera)
{
    SendStateEvent(camera, kEdsStateEvent_WillSoonShutDown, 0);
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
    // Outside deterministic mode `count` is ignored and the call waits for the whole queue. The 0
    // it returns then does not mean that nothing was delivered.
    if (!state.events.Deterministic()) {
        state.events.WaitUntilDelivered(state, lock);
        return 0;
    }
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

void UseSimulatedClock(int64_t startSeconds)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Bodies keep the time they show across the switch.
    int64_t before = state.clock.NowMs() / 1000;
    // The old time has to be read before this switch, because afterwards the clock knows only the
    // new one.
    state.clock.UseSimulated(startSeconds * 1000);
    // Example: the clock stood at 5000 s and restarts at 1000 s. Each offset grows by 4000, and
    // 1000 + 4000 shows the same 5000 as before. Parts of a second are dropped.
    for (const BodyPtr& body : state.bodies)
        body->clockOffsetSeconds += before - startSeconds;
    state.events.Wake();
}

void AdvanceClock(int64_t milliseconds)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // The real clock cannot be moved, and simulated time does not run backwards.
    if (!state.clock.Simulated() || milliseconds <= 0)
        return;
    // Step by step, so each timed action sees the clock at its own moment.
    int64_t end = state.clock.NowMs() + milliseconds;
    while (state.clock.NowMs() < end) {
        // An advance of 250 ms runs as 100, 100 and 50. A timer due 130 ms from the start fires
        // when 200 have passed, so an action can come up to 99 ms late, but not early.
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
    int64_t after = state.clock.NowMs() / 1000;
    // The reverse of UseSimulatedClock: going from 1000 s simulated to 5000 s real adds -4000 and
    // takes back the earlier shift. A body attached in between keeps its own shown time too.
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

std::vector<LoggedCall> Calls()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    return state.log.Calls();
}

// Takes no lock of its own: Calls() locks and returns a copy, and locking here as well would
// deadlock. The prefix {4} matches arguments {4, 1} and {4, 3} but not {5, 4}; an empty prefix
// matches every logged call of that name.
std::vector<LoggedCall> CallsTo(const std::string& call, const std::vector<int64_t>& argsPrefix)
{
    std::vector<LoggedCall> matching;
    for (const LoggedCall& logged : Calls()) {
        // The size test must come first, since std::equal would read past the end of a shorter
        // argument list.
        if (logged.call != call || logged.args.size() < argsPrefix.size())
            continue;
        if (std::equal(argsPrefix.begin(), argsPrefix.end(), logged.args.begin()))
            matching.push_back(logged);
    }
    return matching;
}

size_t CountCalls(const std::string& call, const std::vector<int64_t>& argsPrefix)
{
    // Counts only what the log still holds: nothing from before the last clearing or while keeping
    // was off, and in very long runs the oldest calls are dropped.
    return CallsTo(call, argsPrefix).size();
}

void ClearCalls()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    // Whether calls are kept stays as it was, so logging goes on from an empty list.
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
    // Read this before the next Reset, which empties the list.
    return state.leaksAtTerminate;
}

}  // namespace sdksim
