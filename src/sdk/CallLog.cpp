/*
 * Builds the one-line form of a logged call, such as "EdsSendCommand(#3, 0x4, 0x1) = 0x0" for
 * object serial 3.
 */
#include "sdk/CallLog.h"

#include <cstdio>

namespace sdksim {

std::string LoggedCall::Text() const
{
    std::string text = call + "(";
    if (object)
        text += "#" + std::to_string(object);
    for (size_t i = 0; i < args.size(); ++i) {
        char number[32];
        // A negative argument prints as its 64-bit pattern: -1 gives 0xFFFFFFFFFFFFFFFF.
        std::snprintf(number, sizeof number, "0x%llX", static_cast<unsigned long long>(args[i]));
        text += (i || object) ? ", " : "";
        text += number;
    }
    if (!detail.empty())
        text += " " + detail;
    char code[32];
    std::snprintf(code, sizeof code, ") = 0x%X", unsigned(result));
    return text + code;
}

}  // namespace sdksim
