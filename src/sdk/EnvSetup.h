// The program's own run takes its cameras from the environment:
// VARLEN_CAMERAS="Canon EOS 7D;Canon EOS 40D" attaches those bodies; unset
// means one "Canon EOS 5D Mark II"; empty or "none" means no camera.
#ifndef VARLEN_SDK_ENVSETUP_H
#define VARLEN_SDK_ENVSETUP_H

#include <string>
#include <vector>

namespace sdksim {

extern const char* const kDefaultProductName;

struct CameraSetup {
    std::vector<std::string> productNames;   // canonical spellings
    std::string error;                       // non-empty: malformed, the default is used
};

// `value` null: the variable is unset.
CameraSetup ParseCameraSetup(const char* value);

// Without the blanks around it: lists in the environment are typed by hand.
std::string Trim(const std::string& text);

}  // namespace sdksim

#endif
