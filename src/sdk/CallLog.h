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

// Off until turned on: the program's own run keeps no calls (a shot makes
// about 200). On, it keeps the latest calls only, so that a long test run
// (live view polls many times a second) does not grow without end.
class CallLog {
public:
    static constexpr size_t kKept = 100000;
    void Keep(bool on)
    {
        m_on = on;
        if (!on)
            m_calls.clear();
    }
    bool Kept() const { return m_on; }
    void Add(LoggedCall call)
    {
        if (!m_on)
            return;
        if (m_calls.size() >= 2 * kKept)
            m_calls.erase(m_calls.begin(), m_calls.begin() + long(kKept));
        m_calls.push_back(std::move(call));
    }
    const std::vector<LoggedCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }

private:
    bool m_on = false;
    std::vector<LoggedCall> m_calls;
};

}  // namespace sdksim

#endif
