/*
 * Turns one line of text into the list of bodies to attach. The text is cut at semicolons, and
 * each piece is trimmed and looked up among the profiles, so other spellings of a name end up as
 * the canonical one. One bad piece discards the whole list in favour of the default body and sets
 * the error.
 */
#include "sdk/EnvSetup.h"

#include "sdk/BodyProfile.h"

namespace sdksim {

const char* const kDefaultProductName = "Canon EOS 5D Mark II";

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

CameraSetup ParseCameraSetup(const char* value)
{
    CameraSetup setup;
    if (!value) {
        setup.productNames.push_back(kDefaultProductName);
        return setup;
    }
    std::string text = Trim(value);
    if (text.empty() || text == "none")
        return setup;

    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(';', start);
        std::string name = Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        bool last = end == std::string::npos;
        // An empty piece is allowed only at the end: "A;" names one camera, while "A;;B" is an
        // error.
        if (name.empty() && !last) {
            setup.error = "empty camera name";
            break;
        }
        if (!name.empty()) {
            const BodyProfile* profile = FindBodyProfile(name);
            if (!profile) {
                setup.error = "unknown camera \"" + name + "\"";
                break;
            }
            // Names are not made unique, so a camera listed twice is in the list twice.
            names.push_back(profile->productName);
        }
        if (last)
            break;
        start = end + 1;
    }
    if (setup.error.empty() && names.empty())
        setup.error = "no camera named";
    if (setup.error.empty())
        setup.productNames = names;
    else
        setup.productNames.assign(1, kDefaultProductName);
    return setup;
}

}  // namespace sdksim
