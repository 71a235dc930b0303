// Every SDK call with its arguments and result, so tests can assert what the
// program sent ("writes 1", "one lock, one unlock", "sends nothing").
#ifndef VARLEN_SDK_CALLLOG_H
#define VARLEN_SDK_CALLLOG_H

#include "sdk/CameraSdk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdksim {

struct LoggedCall {
    std::string call;             // "EdsSetPropertyData"
    uint64_t object = 0;          // serial of the reference passed first (0: none)
    std::vector<int64_t> args;    // the numeric arguments after it, in order
    std::string detail;           // readable extras (texts, arrays)
    EdsError result = kEdsErr_OK;

    std::string Text() const;     // one line, for failure messages
};

// Keeps the latest calls only, so that a long run of the program (live view
// polls many times a second) does not grow without end.
class CallLog {
public:
    static constexpr size_t kKept = 100000;
    void Add(LoggedCall call)
    {
        if (m_calls.size() >= 2 * kKept)
            m_calls.erase(m_calls.begin(), m_calls.begin() + long(kKept));
        m_calls.push_back(std::move(call));
    }
    const std::vector<LoggedCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }

private:
    std::vector<LoggedCall> m_calls;
};

}  // namespace sdksim

#endif
