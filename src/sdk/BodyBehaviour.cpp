/*
 * Carries out commands on a simulated body and queues the events a real one would send. RunCommand
 * sorts the commands; a shot or the end of a bulb exposure only marks the body busy and sets a
 * timer, and DeliverShot later makes the files and queues the events. A body has one exposure at a
 * time, so starting a second gives a busy error. Timers carry the shot number or bulb generation
 * they were set for, and do nothing if the body has moved on.
 */
#include "sdk/BodyBehaviour.h"

#include "sdk/LiveViewBody.h"
#include "sdk/PropertyRules.h"

#include <algorithm>
#include <cstring>

namespace sdksim {

namespace {

constexpr uint32_t kTvBulb = 0x0C;
constexpr uint32_t kAeModeBulb = 4;
// The code of the program's "no card" message.
constexpr uint32_t kCaptureErrorNoCard = 0x8D06;
constexpr uint32_t kCaptureErrorCardFull = 0x2A;

// Bodies that tell of each file written to their card with an item-created
// event; the others report the card job through job-status events.
const char* const kBodiesAnnouncingCardItems[] = {
    "Canon EOS-1D Mark IV", "Canon EOS-1D Mark III", "Canon EOS-1Ds Mark III", "Canon EOS 50D", "Canon EOS 7D",
};

bool AnnouncesCardItems(const Body& body)
{
    // The comparison is exact, including case; a name not in the list gets job-status events.
    for (const char* name : kBodiesAnnouncingCardItems)
        if (body.ProductName() == name)
            return true;
    return false;
}

// Either the shutter speed or the exposure mode can say bulb. A property the body does not have
// counts as no.
bool InBulbMode(const Body& body)
{
    uint32_t tv = 0, mode = 0;
    return (body.GetUInt32(kEdsPropID_Tv, 0, tv) && tv == kTvBulb) ||
           (body.GetUInt32(kEdsPropID_AEMode, 0, mode) && mode == kAeModeBulb);
}

void QueueObjectEvent(SdkState& state, const BodyPtr& body, EdsObjectEvent kind, const ShotFile& file)
{
    auto picture = std::make_shared<PictureFile>();
    picture->name = file.fileName;
    // The picture's bytes are made when the event is queued, by the state's own maker if one is
    // set, so later changes to the body do not alter them.
    picture->bytes = state.pictureMaker ? state.pictureMaker(file) : CameraPicture(file);
    EdsBaseRef item = state.objects.Create(ObjectKind::DirectoryItem);
    item->body = body;
    item->picture = picture;
    PendingEvent event;
    event.body = body;
    event.kind = EventKind::Object;
    event.event = kind;
    event.item = item;
    state.events.Queue(std::move(event));
}

// The files of a finished exposure: to the computer as transfer requests,
// to the card as the body reports card files.
void DeliverShot(SdkState& state, const BodyPtr& body, uint64_t shot)
{
    // Guards against a late timer. If shot 7 was delivered early and shot 8 has begun, the timer
    // of 7 finds number 8 and leaves it alone.
    if (!body->shotUnderWay || body->shotNumber != shot)
        return;
    // Cleared before the checks below, so that a shot lost to a detached body or a card error does
    // not leave the body busy.
    body->shotUnderWay = false;
    if (!body->attached || body->shutDown)
        return;
    uint32_t saveTo = kEdsSaveTo_Camera;
    body->GetUInt32(kEdsPropID_SaveTo, 0, saveTo);
    // The setting is a pair of bits: 1 for the card, 2 for the computer, 3 for both.
    bool toCard = saveTo & kEdsSaveTo_Camera;
    bool toComputer = saveTo & kEdsSaveTo_Host;
    // A missing or full card loses the whole shot, even when the computer was to get it too: no
    // files are made and shotsTaken stays as it was.
    if (toCard && (!body->cardPresent || body->cardFull)) {
        QueueStateEvent(state, body, kEdsStateEvent_CaptureError,
                        body->cardPresent ? kCaptureErrorCardFull : kCaptureErrorNoCard);
        return;
    }
    ++body->shotsTaken;
    // Asked for once and used for both destinations, so the card and the computer get the same
    // file names.
    std::vector<ShotFile> files = NextShotFiles(*body, BodyClock(state, *body));
    if (toComputer)
        for (const ShotFile& file : files)
            QueueObjectEvent(state, body, kEdsObjectEvent_DirItemRequestTransfer, file);
    if (toCard) {
        if (AnnouncesCardItems(*body)) {
            for (const ShotFile& file : files)
                QueueObjectEvent(state, body, kEdsObjectEvent_DirItemCreated, file);
        } else {
            // The pair reads as a card job that begins (1) and is done (0), so the order matters.
            QueueStateEvent(state, body, kEdsStateEvent_JobStatusChanged, 1);
            QueueStateEvent(state, body, kEdsStateEvent_JobStatusChanged, 0);
        }
    }
}

EdsError StartShot(SdkState& state, const BodyPtr& body)
{
    if (body->shotUnderWay || body->bulbExposing)
        return kEdsErr_DeviceBusy;
    body->shotUnderWay = true;
    uint64_t shot = ++body->shotNumber;
    // The number is captured by value to tie the timer to this shot; the timer is kept so that
    // DeliverShotNow can cancel it.
    body->shotTimer = state.events.After(state.clock.NowMs() + state.shotDelayMs,
                                         [body, shot](SdkState& s) { DeliverShot(s, body, shot); });
    return kEdsErr_OK;
}

void ScheduleBulbTick(SdkState& state, const BodyPtr& body, uint64_t generation, int seconds)
{
    state.events.After(
        body->bulbStartMs + int64_t(seconds) * 1000,
        [body, generation, seconds](SdkState& s) {
            // The generation stops a tick left from an earlier exposure from carrying on in a new
            // one that began before it was due.
            if (!body->bulbExposing || body->bulbGeneration != generation || body->shutDown)
                return;
            QueueStateEvent(s, body, kEdsStateEvent_BulbExposureTime, EdsUInt32(seconds));
            ScheduleBulbTick(s, body, generation, seconds + 1);
        },
        false);
}

EdsError StartBulb(SdkState& state, const BodyPtr& body, bool byShutterButton)
{
    if (body->shotUnderWay || body->bulbExposing)
        return kEdsErr_DeviceBusy;
    body->bulbExposing = true;
    // Remembered because letting go of the button ends only an exposure that the button began.
    body->bulbByShutterButton = byShutterButton;
    body->bulbStartMs = state.clock.NowMs();
    ++body->bulbGeneration;
    ScheduleBulbTick(state, body, body->bulbGeneration, 1);
    return kEdsErr_OK;
}

// Closes the exposure and turns it into an ordinary pending shot, whose delay counts from now.
// With no exposure running it succeeds and does nothing.
EdsError EndBulb(SdkState& state, const BodyPtr& body)
{
    if (!body->bulbExposing)
        return kEdsErr_OK;
    body->bulbExposing = false;
    // Raised here as well as at the start, so a tick still waiting is out of date at once.
    ++body->bulbGeneration;
    body->shotUnderWay = true;
    uint64_t shot = ++body->shotNumber;
    body->shotTimer = state.events.After(state.clock.NowMs() + state.shotDelayMs,
                                         [body, shot](SdkState& s) { DeliverShot(s, body, shot); });
    return kEdsErr_OK;
}

EdsError PressShutterButton(SdkState& state, const BodyPtr& body, EdsInt32 parameter)
{
    if (!body->Profile().liveView)
        return kEdsErr_CommandUnavailable;
    switch (uint32_t(parameter)) {
    case kEdsShutterButton_Off:
    case kEdsShutterButton_Halfway:
    case kEdsShutterButton_Halfway_NonAF: {
        // Coming up from a full press, to halfway or all the way, is what
        // fires the body (or closes a bulb exposure held by the button).
        bool wasPressed = body->shutterFullyPressed;
        // The old state is saved before it is cleared, since only a release from a full press
        // fires; a halfway press from rest just succeeds.
        body->shutterFullyPressed = false;
        if (body->bulbExposing && body->bulbByShutterButton)
            return EndBulb(state, body);
        if (wasPressed && !body->bulbExposing)
            return StartShot(state, body);
        return kEdsErr_OK;
    }
    case kEdsShutterButton_Completely:
    case kEdsShutterButton_Completely_NonAF:
        if (body->shotUnderWay || (body->bulbExposing && !body->bulbByShutterButton))
            return kEdsErr_DeviceBusy;
        // A repeated full press succeeds without a second exposure, also while the button holds a
        // bulb exposure open.
        if (body->shutterFullyPressed)
            return kEdsErr_OK;
        body->shutterFullyPressed = true;
        // Outside bulb mode the full press is only noted, and the shot starts on release.
        if (InBulbMode(*body))
            return StartBulb(state, body, true);
        return kEdsErr_OK;
    default:
        return kEdsErr_ParameterInvalid;
    }
}

EdsError DriveLens(const BodyPtr& body, EdsInt32 parameter)
{
    static const struct { uint32_t parameter; int steps; } kSteps[] = {
        {kEdsEvfDriveLens_Near1, -1}, {kEdsEvfDriveLens_Near2, -5}, {kEdsEvfDriveLens_Near3, -20},
        {kEdsEvfDriveLens_Far1, 1},   {kEdsEvfDriveLens_Far2, 5},   {kEdsEvfDriveLens_Far3, 20},
    };
    // The lens moves only while live view goes to the computer; a body merely capable of it is not
    // enough.
    if (!LiveViewToComputer(*body))
        return kEdsErr_CommandUnavailable;
    for (const auto& step : kSteps) {
        if (step.parameter == uint32_t(parameter)) {
            // Near counts down and far counts up, with no end stop: from 0, Near2 then Far1 leaves
            // -4.
            body->lensFocusPosition += step.steps;
            return kEdsErr_OK;
        }
    }
    return kEdsErr_ParameterInvalid;
}

}  // namespace

// Plain shots and the shut-down timer work on every body. The bulb, button, autofocus and lens
// commands need a live view body and otherwise answer as an unknown command does.
EdsError RunCommand(SdkState& state, const BodyPtr& body, EdsCameraCommand command, EdsInt32 parameter)
{
    switch (command) {
    case kEdsCameraCommand_TakePicture:
        return StartShot(state, body);
    case kEdsCameraCommand_ExtendShutDownTimer:
        ++body->shutDownTimerExtensions;
        return kEdsErr_OK;
    case kEdsCameraCommand_BulbStart:
        if (!body->Profile().liveView)
            return kEdsErr_CommandUnavailable;
        return StartBulb(state, body, false);
    case kEdsCameraCommand_BulbEnd:
        if (!body->Profile().liveView)
            return kEdsErr_CommandUnavailable;
        return EndBulb(state, body);
    case kEdsCameraCommand_PressShutterButton:
        return PressShutterButton(state, body, parameter);
    case kEdsCameraCommand_DoEvfAf:
        if (!body->Profile().liveView)
            return kEdsErr_CommandUnavailable;
        return RunEvfAutofocus(state, *body, parameter);
    case kEdsCameraCommand_DriveLensEvf:
        if (!body->Profile().liveView)
            return kEdsErr_CommandUnavailable;
        return DriveLens(body, parameter);
    default:
        return kEdsErr_CommandUnavailable;
    }
}

bool ShotPending(const Body& body)
{
    // A bulb exposure still open is not pending; it becomes so when it ends.
    return body.shotUnderWay;
}

void DeliverShotNow(SdkState& state, const BodyPtr& body)
{
    // The timer is cancelled first so the shot has one delivery. Without a shot under way,
    // DeliverShot returns at its first check.
    state.events.Cancel(body->shotTimer);
    DeliverShot(state, body, body->shotNumber);
}

bool ShootOnBody(SdkState& state, const BodyPtr& body)
{
    if (!body->attached || body->shutDown)
        return false;
    // Goes straight to StartShot, so a press during another exposure gives false.
    return StartShot(state, body) == kEdsErr_OK;
}

}  // namespace sdksim
