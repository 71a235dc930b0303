// Failures on demand: a call answering a chosen code once, N times or always;
// a property write refused or replaced by another value.
#ifndef VARLEN_SDK_FAULTS_H
#define VARLEN_SDK_FAULTS_H

#include "sdk/CameraSdk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdksim {

constexpr int kAlways = -1;
constexpr int64_t kAnyArgument = -1;
// The rule name under which property reads (size query or data) fail.
extern const char* const kPropertyReadRule;

class FaultTable {
public:
    // `call` fails with `code` the next `times` calls (kAlways: until cleared)
    // whose first numeric argument (property id, command) is `match`.
    void Fail(const std::string& call, EdsError code, int times, int64_t match);
    // Writes of `id` answer OK but store `replacement` instead.
    void ReplaceWrite(EdsPropertyID id, std::vector<uint8_t> replacement, int times);
    void Clear() { m_failures.clear(); m_replacements.clear(); }

    // The code a call must answer now, or kEdsErr_OK; counts the use.
    EdsError Take(const std::string& call, int64_t firstArgument);
    // The replacement of a write of `id`, if one applies now; counts the use.
    bool TakeReplacement(EdsPropertyID id, std::vector<uint8_t>& replacement);

private:
    struct Failure { std::string call; EdsError code; int remaining; int64_t match; };
    struct Replacement { EdsPropertyID id; std::vector<uint8_t> bytes; int remaining; };
    std::vector<Failure> m_failures;
    std::vector<Replacement> m_replacements;
};

}  // namespace sdksim

#endif
