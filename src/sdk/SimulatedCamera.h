// The test control of the simulated camera, in the same process as the
// program: attach and detach bodies, set values and allowed values, script
// events and faults, step the clock, read the call log and check references.
// Bodies are named by product name ("Canon EOS 7D"); with two bodies of one
// name the first attached is meant.
//
// A test typically does:
//   sdksim::Reset();                          // nothing attached, env not read
//   sdksim::SetDeterministicEvents(true);     // events wait for DeliverEvents()
//   sdksim::UseSimulatedClock(1267800000);    // shots and bulb ticks on AdvanceClock()
//   sdksim::AttachCamera("Canon EOS 40D");
//   ... EdsInitializeSDK(), connect, act ...
//   sdksim::AdvanceClock(1000); sdksim::DeliverEvents();
//   EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_SaveTo, 0, 4, 1}), 1u);
//   EXPECT_TRUE(sdksim::LiveObjects().empty());
#ifndef VARLEN_SDK_SIMULATEDCAMERA_H
#define VARLEN_SDK_SIMULATEDCAMERA_H

#include "sdk/CallLog.h"
#include "sdk/CameraSdk.h"
#include "sdk/EventDispatcher.h"
#include "sdk/Faults.h"
#include "sdk/LiveViewFrames.h"
#include "sdk/Objects.h"
#include "sdk/Pictures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdksim {

// ---- Set-up ----
// Back to nothing: the SDK terminated, no body attached, every object, the
// log, the faults and delivered events dropped, events delivered freely, the
// computer's clock. The environment is not read afterwards.
void Reset();
// As if VARLEN_CAMERAS held `value` (null: unset): replaces the attached bodies.
void UseCameraSetup(const char* value);
// Replaces the attached bodies by those VARLEN_CAMERAS names now, as at the
// program's start (a malformed set-up is reported on standard error).
void UseEnvironmentSetup();
// False when no profile has that product name (Kiss and Rebel names included).
bool AttachCamera(const std::string& productName);
// Unplugged: gone from the camera list, its calls fail, a session learns it
// from the shut-down event (reason 0).
bool DetachCamera(const std::string& productName);
std::vector<std::string> AttachedCameras();
std::vector<std::string> KnownCameras();

// ---- Values, as the photographer sets them on the body ----
// Each announces a change with a property event (allowed values: 0x102).
bool SetValue(const std::string& camera, EdsPropertyID id, uint32_t value, EdsInt32 parameter = 0);
bool SetBytes(const std::string& camera, EdsPropertyID id, const std::vector<uint8_t>& bytes, EdsInt32 parameter = 0);
bool SetText(const std::string& camera, EdsPropertyID id, const std::string& text);
bool SetAllowedValues(const std::string& camera, EdsPropertyID id, const std::vector<uint32_t>& allowed);
// The property disappears: its size query and reads answer PropertyUnavailable.
bool RemoveProperty(const std::string& camera, EdsPropertyID id, EdsInt32 parameter = 0);
bool Value(const std::string& camera, EdsPropertyID id, uint32_t& value, EdsInt32 parameter = 0);
std::vector<uint8_t> Bytes(const std::string& camera, EdsPropertyID id, EdsInt32 parameter = 0);
std::string Text(const std::string& camera, EdsPropertyID id);
std::vector<int32_t> AllowedValues(const std::string& camera, EdsPropertyID id);
EdsTime BodyClockNow(const std::string& camera);

// ---- What the body went through ----
struct BodyStatus {
    bool attached = false;
    bool sessionOpen = false;
    bool shutDown = false;
    bool propertyHandler = false;
    bool objectHandler = false;
    bool stateHandler = false;
    int uiLockDepth = 0;
    int shutDownTimerExtensions = 0;
    bool capacitySet = false;
    EdsCapacity capacity = {0, 0, 0};
    int shotsTaken = 0;
    bool shotUnderWay = false;
    bool bulbExposing = false;
    bool evfAfRunning = false;
    int lensFocusPosition = 0;
    int fileCounter = 0;              // number of the last file written
    // Live view.
    uint32_t evfOutputDevice = 0;     // bits kEdsEvfOutputDevice_TFT, kEdsEvfOutputDevice_PC
    uint32_t evfZoom = 1;
    EdsPoint evfZoomPosition = {0, 0};
    bool depthOfFieldPreview = false;
    uint64_t framesServed = 0;
};
BodyStatus Status(const std::string& camera);

// ---- Shooting ----
// The photographer presses the body's own shutter button.
bool ShootOnBody(const std::string& camera);
// The card: missing (capture error 0x8D06) or full (0x2A) when a shot goes to it.
bool SetCard(const std::string& camera, bool present, bool full = false);
// Order of the two files of a RAW+JPEG shot (RAW first unless set).
bool SetJpegBeforeRaw(const std::string& camera, bool jpegFirst);
// The bytes of every file a shot writes (null: a few placeholder bytes).
void SetPictureMaker(PictureMaker maker);
// From the release (or the end of a bulb exposure) to the files.
void SetShotDelay(int64_t milliseconds);
// Downloads stop half-way while held (after their 50 % progress report is
// due) until released; DownloadsWaiting tells how many wait there.
void HoldDownloadsHalfway(bool hold);
int DownloadsWaiting();
// Shot commands return only after the body's transfer requests were
// delivered, as when a body sends them before answering the command.
void SetTransferBeforeShotReturns(bool on);
// A body switched off by ShutDown comes back (a new session is needed).
bool SwitchOn(const std::string& camera);

// ---- Live view ----
// Replaces the bytes of every live-view frame served (null: the body's own
// frames), for truncated, empty or non-JPEG frames.
void SetFrameMaker(FrameMaker maker);

// ---- Faults ----
// `call` (e.g. "EdsSendCommand") answers `code` the next `times` calls
// (kAlways: until cleared) whose first numeric argument (property id,
// command, status command, child index) is `match`.
void FailCall(const std::string& call, EdsError code, int times = kAlways, int64_t match = kAnyArgument);
// Writes of `id` are refused with `code`; the value stays.
void RefuseWrite(EdsPropertyID id, EdsError code = kEdsErr_PropertyValueRefused, int times = kAlways);
// Writes of `id` answer OK but the body keeps `value` instead.
void ReplaceWrite(EdsPropertyID id, uint32_t value, int times = kAlways);
// Reads of `id` (size query and data) fail with `code`.
void FailRead(EdsPropertyID id, EdsError code = kEdsErr_PropertyUnavailable, int times = kAlways);
void ClearFaults();

// ---- Events ----
void SendPropertyEvent(const std::string& camera, EdsPropertyEvent event, EdsPropertyID id, EdsUInt32 parameter = 0);
void SendStateEvent(const std::string& camera, EdsStateEvent event, EdsUInt32 parameter = 0);
// Switched off with a reason: the shut-down event, then every call fails.
void ShutDown(const std::string& camera, EdsUInt32 reason = 0);
// The shut-down-soon event; with `shutDownAfterMs` >= 0 the body then shuts
// down (reason 0) that long after, unless the program extends the timer
// (command 1) in between.
void AnnounceShutDownSoon(const std::string& camera, int64_t shutDownAfterMs = -1);
void CaptureError(const std::string& camera, EdsUInt32 code);
// Deterministic mode: events wait until DeliverEvents; off: delivered at once.
void SetDeterministicEvents(bool on);
// Delivers up to `count` events (deterministic mode) on the event thread and
// waits for them; returns how many were delivered.
size_t DeliverEvents(size_t count = SIZE_MAX);
// Waits until no event is queued and no handler runs (both modes).
void WaitUntilEventsDelivered();
size_t QueuedEvents();
// Calls blocked until a callback under way returns (a handler being removed
// while it runs): what a test waits for before it lets the callback go.
int CallsWaitingForCallback();
std::vector<DeliveredEvent> DeliveredEvents();
void ClearDeliveredEvents();

// ---- Clock ----
// The stand-in's clock stands at `startSeconds` (since 1970, UTC) and moves
// only with AdvanceClock, which runs every timed action that falls due.
void UseSimulatedClock(int64_t startSeconds);
void AdvanceClock(int64_t milliseconds);
void UseRealClock();
int64_t ClockNowMs();

// ---- Call log ----
std::vector<LoggedCall> Calls();
// Calls of that name whose numeric arguments begin with `argsPrefix`.
std::vector<LoggedCall> CallsTo(const std::string& call, const std::vector<int64_t>& argsPrefix = {});
size_t CountCalls(const std::string& call, const std::vector<int64_t>& argsPrefix = {});
void ClearCalls();

// ---- References ----
std::vector<LiveObject> LiveObjects();
int DoubleReleases();
int UsesAfterRelease();       // calls with a reference already released
int ForeignReferences();      // calls with a pointer the SDK never handed out
std::vector<LiveObject> LeaksAtTerminate();   // still held when EdsTerminateSDK ran

}  // namespace sdksim

#endif
