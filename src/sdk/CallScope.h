// What every SDK call does around its own work: take the stand-in's lock,
// answer an injected failure, and log the call with its result.
#ifndef VARLEN_SDK_CALLSCOPE_H
#define VARLEN_SDK_CALLSCOPE_H

#include "sdk/SdkState.h"

#include <initializer_list>
#include <mutex>
#include <string>

namespace sdksim {

class CallScope {
public:
    CallScope(const char* name, EdsBaseRef first, std::initializer_list<int64_t> args = {});
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    SdkState& state;
    std::unique_lock<std::mutex> lock;

    // The failure a test asked this call to answer, or kEdsErr_OK.
    EdsError Fault();
    void AddArg(int64_t value) { m_entry.args.push_back(value); }
    void SetDetail(std::string detail) { m_entry.detail = std::move(detail); }
    // Logs the call; returns `result` for the caller to answer.
    EdsError Done(EdsError result);

    // The body behind a camera reference that can talk: attached, switched
    // on and, when asked, with its session open.
    BodyPtr Camera(EdsBaseRef camera, EdsError& error, bool needsSession);

private:
    LoggedCall m_entry;
};

}  // namespace sdksim

#endif
