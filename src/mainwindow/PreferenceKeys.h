#pragma once
// The preferences as data: one row per key, in the order the keys are read
// and written, binding the key to the setting that holds it, with its
// default and the range the setting can have.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <climits>
#include <variant>
#include <vector>

class wxConfigBase;
struct PhotoboothSettings;

// How an integer read from the file is brought into the setting's range.
enum class IntRule
{
    Clamp,       // into min..max
    ZeroOrOne,   // 0 stays 0, anything else means 1
    WindowSize,  // -1 (the library chooses) or 1..max
};

using PreferenceTarget = std::variant<bool*, int*, wxString*, wxColour*, wxFont*>;
// std::monostate: the target's value when the key is read is its default
// (the live-view settings, whose start values their window owns).
using PreferenceDefault = std::variant<std::monostate, bool, int, wxString, wxColour, wxFont>;

struct PreferenceBinding
{
    const char* key;
    PreferenceTarget target;
    PreferenceDefault defaultValue;
    int min = INT_MIN;
    int max = INT_MAX;
    IntRule rule = IntRule::Clamp;
};

using PreferenceTable = std::vector<PreferenceBinding>;

// Every target gets its default, then the stored value where there is a
// usable one.
void LoadPreferenceTable(const PreferenceTable& table, wxConfigBase& config);
// Every key is written from its target.
void SavePreferenceTable(const PreferenceTable& table, wxConfigBase& config);

// The photobooth's keys, appended in their order. The font defaults need
// the GUI to be running.
void AppendPhotoboothPreferences(PreferenceTable& table, PhotoboothSettings& photobooth);
