// What a simulated body reports when attached: its texts, the value and
// allowed values of each setting, and its custom-function space. The data
// of each body lives in BodyProfiles*.cpp, one row a line.
#ifndef VARLEN_SDK_BODYPROFILE_H
#define VARLEN_SDK_BODYPROFILE_H

#include "sdk/CameraSdk.h"

#include <string>
#include <vector>

namespace sdksim {

// One setting: current value and the values the body offers (empty: the
// body gives no description of allowed values for it).
struct SettingRow {
    EdsPropertyID id;
    uint32_t value;
    std::vector<uint32_t> allowed;
};

// A run of custom functions. Block 0: the numbered functions of older bodies
// (parameter = 1, 2, ...); block b > 0: the entries of function block b on
// the live-view bodies (parameter = b * 256 + 1, 2, ...).
struct CustomFunctionBlock {
    int block;
    std::vector<uint32_t> entries;
};

// A custom function whose value is an array of 32-bit elements.
struct CustomFunctionArray {
    EdsInt32 parameter;
    std::vector<uint32_t> elements;
};

struct BodyProfile {
    std::string productName;
    std::string serial;
    std::string owner;
    std::string firmware;
    int32_t battery;
    std::string clock;          // "YYYY-MM-DD hh:mm:ss" of the body's own clock at attach
    bool liveView;              // has live view to the computer
    bool pressesShutter;        // released by full press + release of the shutter button
    int sensorWidth;
    int sensorHeight;
    std::vector<SettingRow> settings;
    std::vector<CustomFunctionBlock> customFunctions;
    std::vector<CustomFunctionArray> customFunctionArrays;
};

// Every known body, and the other product names a body may report (the
// Kiss and Rebel names), resolved to a profile carrying that name.
// Null when the name is unknown (compared without regard to case).
const BodyProfile* FindBodyProfile(const std::string& productName);
std::vector<std::string> KnownProductNames();

}  // namespace sdksim

#endif
