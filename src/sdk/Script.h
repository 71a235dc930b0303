// The photographer's own doings on the body for the program's own run,
// from VARLEN_CAMERA_SCRIPT: timed actions separated by ";", each
// "SECONDS: ACTION", for example "3: shutter; 5: set 0x402 0x48; 12: shutdown 0x89".
// Actions: "shutter" (the body's shutter button), "shutdown CODE" (switched
// off, the shut-down event carrying CODE), "error CODE" (a capture error),
// "set ID VALUE" (a setting turned on the body). Numbers are decimal or 0x hex.
// The seconds count from the moment the program has connected to the body.
#ifndef VARLEN_SDK_SCRIPT_H
#define VARLEN_SDK_SCRIPT_H

#include "sdk/SimulatedBody.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdksim {

struct SdkState;

struct ScriptAction {
    enum class Kind { Shutter, ShutDown, CaptureError, SetValue };
    int64_t atMs = 0;
    Kind kind = Kind::Shutter;
    uint32_t first = 0;     // the code, or the property id
    uint32_t second = 0;    // the property value
};

struct CameraScript {
    std::vector<ScriptAction> actions;
    std::string error;      // non-empty: malformed, no action is taken
};

// `value` null: the variable is unset (no actions).
CameraScript ParseCameraScript(const char* value);

// With the lock held, when the program has connected to the body: the first
// time in the run, the script (from the environment unless a test set one)
// is timed from now. A malformed script is reported once on standard error.
void StartCameraScript(SdkState& state, const BodyPtr& body);

// Test control: as if VARLEN_CAMERA_SCRIPT held `value` (null: unset); the
// next connection starts it. Returns the parse error, empty when well formed.
std::string UseCameraScript(const char* value);
// Test control: the next connection reads VARLEN_CAMERA_SCRIPT again, as at
// the program's start.
void UseEnvironmentScript();

}  // namespace sdksim

#endif
