#pragma once
// The rules a shot from the computer is held to, and what each capture
// error makes the main window do. Plain code: the release, preview and
// capture-error handlers ask it, and tests reach it without a window.

#include <wx/string.h>

#include <cstdint>

class CCamera;

// ---- Body sets ----
// Bodies on which a shot from the computer is refused while mirror lock-up is on.
bool MirrorLockupModels(const CCamera& camera);
// Bodies that get a small fine JPEG, after a large fine one, for a preview shot.
bool Legacy1DModels(const CCamera& camera);
// Bodies whose capture error 1 means the autofocus could not lock (the 5D
// flag is also carried by the 5D Mark II).
bool ReportsAfFailureAsCode1(const CCamera& camera);

// The Tv codes of a bulb exposure.
bool IsBulbTv(uint32_t tv);

// ---- Refusals of the release and preview commands ----
// Message-box styles: Yes/No with the error icon, OK with the error icon, OK alone.
constexpr int kStyleYesNoError = 0x20A;
constexpr int kStyleOkError = 0x204;
constexpr int kStyleOk = 4;

enum class ShotRefusal
{
    None,
    BulbNeedsCameraRelease,        // bulb from the computer on a body that cannot do it
    MirrorLockupUseShutterButton,  // mirror lock-up on a body with the on-screen shutter
    MirrorLockupUseCamera,         // mirror lock-up on any other body of the set
};

struct ShotConditions
{
    bool tvIsBulb = false;           // the Tv choice's selected item is bulb
    bool liveViewBody = false;       // LiveViewModels
    bool newerLiveViewBody = false;  // NewerLiveViewModels
    bool mirrorLockupOn = false;     // the camera's mirror lock-up setting
    bool mirrorLockupBody = false;   // MirrorLockupModels
};

// What the body and its settings say; reads the cached custom functions.
ShotConditions ConditionsFor(CCamera& camera, bool tvIsBulb);
// The bulb check comes before the mirror lock-up check.
ShotRefusal CheckShot(const ShotConditions& conditions);
// The refusal's message, shown with kStyleOk; empty for None.
wxString RefusalMessage(ShotRefusal refusal);

wxString ReconnectQuestion();        // kStyleYesNoError
wxString UnableToConnectMessage();   // kStyleOkError
wxString UnableToLockMessage();      // kStyleOk
wxString SmallJpegFailedMessage();   // kStyleOk

// ---- Preview shots ----
struct PreviewJpegRequest
{
    bool wanted = false;         // ask the camera for a small JPEG first
    bool largeFineFirst = false;  // a large fine JPEG before the small one
    uint32_t quality = 2;        // 2 normal, 3 fine
    uint32_t size = 2;           // small
};
// The EOS-1D and 1Ds always get the small JPEG, whatever the setting.
PreviewJpegRequest SmallJpegForPreview(const CCamera& camera, bool useSmallJpegForPreviews);
constexpr int kSmallJpegTries = 3;
constexpr int kSmallJpegPauseMs = 1000;

// An index saved from a choice may be restored only while it names an item:
// -1 (nothing was selected) or a list that shrank meanwhile names none.
bool IsItemIndex(int index, unsigned int count);

// ---- Capture errors ----
enum class CaptureErrorAction
{
    Nothing,
    ShowStatus,   // the text goes to status field 0
    ShowMessage,  // the text in a box, kStyleOkError
};

struct CaptureErrorReaction
{
    CaptureErrorAction action = CaptureErrorAction::Nothing;
    wxString text;
    bool errorStatusFollows = true;  // then "Error taking picture" in the status
};

// afFailureBody: a camera is connected and ReportsAfFailureAsCode1.
CaptureErrorReaction ReactionToCaptureError(uint32_t code, bool afFailureBody);
wxString ErrorTakingPictureText();
