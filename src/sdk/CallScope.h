// What every SDK call does around its own work: take the stand-in's lock,
// answer an injected failure, and log the call with its result.
#ifndef VARLEN_SDK_CALLSCOPE_H
#define VARLEN_SDK_CALLSCOPE_H

#include "sdk/SdkState.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sdksim {

class CallScope {
public:
    CallScope(const char* name, EdsBaseRef first, std::vector<int64_t> args = {});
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

// One SDK call: `work(call)` is the call's own logic and returns its result.
// An injected failure answers in its place; either way the call is logged.
template <class Work>
EdsError RunCall(const char* name, EdsBaseRef first, std::vector<int64_t> args, Work&& work)
{
    CallScope call(name, first, std::move(args));
    if (EdsError fault = call.Fault())
        return call.Done(fault);
    return call.Done(work(call));
}

enum class Session { NotNeeded, Needed };

// A call on a camera that can talk (see CallScope::Camera): `work(call, body)`.
template <class Work>
EdsError RunCameraCall(const char* name, EdsCameraRef camera, std::vector<int64_t> args, Session session,
                       Work&& work)
{
    return RunCall(name, camera, std::move(args), [&](CallScope& call) -> EdsError {
        EdsError error;
        BodyPtr body = call.Camera(camera, error, session == Session::Needed);
        return body ? work(call, body) : error;
    });
}

// A call on one of the stand-in's objects, of the given kind: `work(call, object)`.
template <class Work>
EdsError RunObjectCall(const char* name, EdsBaseRef ref, ObjectKind kind, std::vector<int64_t> args, Work&& work)
{
    return RunCall(name, ref, std::move(args), [&](CallScope& call) -> EdsError {
        EdsError error;
        __EdsObject* object = call.state.objects.Find(ref, kind, error);
        return object ? work(call, *object) : error;
    });
}

// The same for an object of any kind.
template <class Work>
EdsError RunObjectCall(const char* name, EdsBaseRef ref, std::vector<int64_t> args, Work&& work)
{
    return RunCall(name, ref, std::move(args), [&](CallScope& call) -> EdsError {
        EdsError error;
        __EdsObject* object = call.state.objects.Find(ref, error);
        return object ? work(call, *object) : error;
    });
}

}  // namespace sdksim

#endif
