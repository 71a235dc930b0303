/*
 * Turns a text of timed actions into a list and plays that list on a body through the event queue.
 * ParseCameraScript splits the text and ParseAction checks each entry; StartCameraScript then
 * schedules the results, and RunAction carries one out when its time comes. One ScriptState is
 * shared by all of this and remembers whether a test chose the script and whether it has already
 * started. The two Use functions reset that state, so the next StartCameraScript call schedules
 * again.
 */
#include "sdk/Script.h"

#include "sdk/BodyBehaviour.h"
#include "sdk/ControlHelpers.h"
#include "sdk/EnvSetup.h"
#include "sdk/PropertyRules.h"
#include "sdk/SdkState.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace sdksim {

namespace {

// Guarded by the stand-in's lock.
struct ScriptState {
    bool chosen = false;        // a test set the script: the environment is not read
    bool started = false;       // runs once per run
    CameraScript script;
};

ScriptState& Script()
{
    // Allocated once and never deleted, so the state remains usable by threads still running while
    // the process exits.
    static ScriptState* script = new ScriptState;
    return *script;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Accepts a whole text that fits in 32 bits and leaves `value` untouched on failure. "010" gives
// 10, "0x10" gives 16, and "0x" alone fails because the decimal parse stops at the "x".
bool ParseNumber(const std::string& text, uint32_t& value)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    // Decimal or 0x hex only: a leading zero is no octal mark here.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    // strtoull would itself skip spaces and take a sign, so this check keeps out texts such as
    // "0x-5".
    if (!std::isxdigit(static_cast<unsigned char>(*digits)))
        return false;
    // strtoull sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure.
    errno = 0;
    char* end = nullptr;
    unsigned long long number = std::strtoull(digits, &end, hex ? 16 : 10);
    if (errno != 0 || !end || *end != 0 || number > 0xFFFFFFFFull)
        return false;
    value = uint32_t(number);
    return true;
}

bool ParseSeconds(const std::string& text, int64_t& ms)
{
    // Checking the first character rejects signs, leading spaces and the words "inf" and "nan",
    // which strtod would accept.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        return false;
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    // The upper limit keeps the product below within int64_t: 1e7 seconds are 1e10 milliseconds.
    if (!end || *end != 0 || !std::isfinite(seconds) || seconds < 0 || seconds > 1e7)
        return false;
    // Rounds to the nearest millisecond: "2.5" gives 2500 and "1.0006" gives 1001.
    ms = int64_t(std::llround(seconds * 1000));
    return true;
}

// One "SECONDS: ACTION"; the error names what is wrong.
bool ParseAction(const std::string& entry, ScriptAction& action, std::string& error)
{
    // Only the first colon separates time from action. "5: set 0x402 0x48" gives atMs 5000, first
    // 0x402 and second 0x48.
    size_t colon = entry.find(':');
    if (colon == std::string::npos) {
        error = "no \"SECONDS:\" in \"" + entry + "\"";
        return false;
    }
    if (!ParseSeconds(Trim(entry.substr(0, colon)), action.atMs)) {
        error = "bad seconds in \"" + entry + "\"";
        return false;
    }
    std::istringstream words(entry.substr(colon + 1));
    std::vector<std::string> parts;
    for (std::string word; words >> word;)
        parts.push_back(word);
    if (parts.empty()) {
        error = "no action in \"" + entry + "\"";
        return false;
    }
    const std::string name = Lower(parts[0]);
    struct Form { const char* name; ScriptAction::Kind kind; size_t numbers; };
    static const Form kForms[] = {
        {"shutter", ScriptAction::Kind::Shutter, 0},
        {"shutdown", ScriptAction::Kind::ShutDown, 1},
        {"error", ScriptAction::Kind::CaptureError, 1},
        {"set", ScriptAction::Kind::SetValue, 2},
    };
    for (const Form& form : kForms) {
        if (name != form.name)
            continue;
        // The name counts as one part, so surplus words are refused as well as missing ones: "set"
        // needs exactly three parts.
        if (parts.size() != form.numbers + 1) {
            error = "\"" + name + "\" wants " + std::to_string(form.numbers) + " number(s) in \"" + entry + "\"";
            return false;
        }
        action.kind = form.kind;
        // Numbers fill `first` and then `second`; a form with more than two numbers would run past
        // this array.
        uint32_t* targets[] = {&action.first, &action.second};
        for (size_t i = 0; i < form.numbers; ++i) {
            if (!ParseNumber(parts[i + 1], *targets[i])) {
                error = "bad number \"" + parts[i + 1] + "\" in \"" + entry + "\"";
                return false;
            }
        }
        return true;
    }
    error = "unknown action \"" + parts[0] + "\"";
    return false;
}

void RunAction(SdkState& state, const BodyPtr& body, const ScriptAction& action)
{
    // Checked when the action is due, not when it is scheduled, because an earlier action may have
    // switched the body off. In "3: shutdown 1; 5: shutter" the second action does nothing.
    if (!body->attached || body->shutDown)
        return;
    switch (action.kind) {
    case ScriptAction::Kind::Shutter:
        ShootOnBody(state, body);
        break;
    case ScriptAction::Kind::ShutDown:
        body->shutDown = true;
        body->sessionOpen = false;
        QueueStateEvent(state, body, kEdsStateEvent_Shutdown, action.first);
        break;
    case ScriptAction::Kind::CaptureError:
        QueueStateEvent(state, body, kEdsStateEvent_CaptureError, action.first);
        break;
    case ScriptAction::Kind::SetValue:
        // The value is stored under parameter 0, so a script cannot reach values held under other
        // parameters, such as numbered custom functions.
        ChangeOnBody(state, body, action.first, 0, UInt32Bytes(action.second));
        break;
    }
}

}  // namespace

CameraScript ParseCameraScript(const char* value)
{
    CameraScript script;
    if (!value)
        return script;
    const std::string text = value;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(';', start);
        bool last = end == std::string::npos;
        // Empty entries are skipped, so a trailing ";" is harmless: `start` then equals the text's
        // length, for which substr returns an empty string.
        std::string entry = Trim(text.substr(start, last ? std::string::npos : end - start));
        if (!entry.empty()) {
            ScriptAction action;
            if (!ParseAction(entry, action, script.error)) {
                // All or nothing: one bad entry also drops the good ones before it, so a script
                // never runs in part.
                script.actions.clear();
                return script;
            }
            script.actions.push_back(action);
        }
        if (last)
            break;
        start = end + 1;
    }
    return script;
}

void StartCameraScript(SdkState& state, const BodyPtr& body)
{
    ScriptState& script = Script();
    if (script.started)
        return;
    // Set before parsing, so a malformed script is neither read nor reported again on a later
    // connection.
    script.started = true;
    if (!script.chosen) {
        script.script = ParseCameraScript(std::getenv("VARLEN_CAMERA_SCRIPT"));
        if (!script.script.error.empty())
            std::fprintf(stderr, "VARLEN_CAMERA_SCRIPT ignored: %s\n", script.script.error.c_str());
    }
    const int64_t now = state.clock.NowMs();
    // Each time is counted from the same `now`, not from the previous action: "3: ...; 5: ..."
    // runs at 3 and 5 seconds, not at 3 and 8. The lambda holds its own copy of the body pointer,
    // which keeps the body alive until then.
    for (const ScriptAction& action : script.script.actions)
        state.events.After(
            now + action.atMs, [body, action](SdkState& s) { RunAction(s, body, action); }, false);
}

// Takes the lock itself, so it must not be called with the lock held, unlike StartCameraScript.
// Even a null or malformed value counts as chosen and keeps the environment from being read.
std::string UseCameraScript(const char* value)
{
    SdkState& state = State();
    Lock lock(state.mutex);
    ScriptState& script = Script();
    script.chosen = true;
    script.started = false;
    script.script = ParseCameraScript(value);
    if (!script.script.error.empty())
        std::fprintf(stderr, "VARLEN_CAMERA_SCRIPT ignored: %s\n", script.script.error.c_str());
    return script.script.error;
}

void UseEnvironmentScript()
{
    SdkState& state = State();
    Lock lock(state.mutex);
    ScriptState& script = Script();
    script.chosen = false;
    script.started = false;
    script.script = CameraScript();
}

}  // namespace sdksim
