#include "sdk/CallScope.h"

namespace sdksim {

CallScope::CallScope(const char* name, EdsBaseRef first, std::vector<int64_t> args)
    : state(State()), lock(state.mutex)
{
    m_entry.call = name;
    m_entry.object = first ? state.objects.SerialOf(first) : 0;
    m_entry.args = std::move(args);
}

EdsError CallScope::Fault()
{
    int64_t first = m_entry.args.empty() ? kAnyArgument : m_entry.args.front();
    EdsError code = state.faults.Take(m_entry.call, first);
    // A failing read is one rule for the size query and the data read: the
    // first of them in a read answers the failure and uses it up.
    if (code == kEdsErr_OK && (m_entry.call == "EdsGetPropertySize" || m_entry.call == "EdsGetPropertyData"))
        code = state.faults.Take(kPropertyReadRule, first);
    return code;
}

EdsError CallScope::Done(EdsError result)
{
    m_entry.result = result;
    state.log.Add(m_entry);
    return result;
}

BodyPtr CallScope::Camera(EdsBaseRef camera, EdsError& error, bool needsSession)
{
    __EdsObject* object = state.objects.Find(camera, ObjectKind::Camera, error);
    if (!object)
        return nullptr;
    BodyPtr body = object->body;
    if (!body || !body->attached || body->shutDown || body->cameraObject != camera) {
        error = kEdsErr_DeviceNotFound;
        return nullptr;
    }
    if (needsSession && !body->sessionOpen) {
        error = kEdsErr_SessionNotOpen;
        return nullptr;
    }
    error = kEdsErr_OK;
    return body;
}

}  // namespace sdksim
