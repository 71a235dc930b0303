/*
 * Keeps reference counts for the simulated objects and sorts misuse into separate tallies. Create
 * starts an object at one reference, Retain and Release move the count, and at zero Die marks the
 * object released and releases what it held, so one release can run down a whole tree. The dead
 * entry stays in the map until Clear, which lets a second release be told from a pointer that was
 * never handed out.
 */
#include "sdk/Objects.h"

#include <algorithm>

namespace sdksim {

const char* ObjectKindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::CameraList: return "camera list";
    case ObjectKind::Camera: return "camera";
    case ObjectKind::DirectoryItem: return "directory item";
    case ObjectKind::Stream: return "stream";
    case ObjectKind::EvfImage: return "live-view image";
    }
    return "object";
}

EdsBaseRef ObjectRegistry::Create(ObjectKind kind)
{
    auto object = std::make_unique<__EdsObject>();
    object->serial = m_nextSerial++;
    object->kind = kind;
    // The key is taken before the move; the heap address stays the same when ownership passes to
    // the map.
    EdsBaseRef ref = object.get();
    m_objects.emplace(ref, std::move(object));
    return ref;
}

__EdsObject* ObjectRegistry::Find(EdsBaseRef ref, EdsError& error, bool misuseCounts)
{
    if (!ref) {
        error = kEdsErr_HandleInvalid;
        return nullptr;
    }
    auto it = m_objects.find(ref);
    if (it == m_objects.end()) {
        // Passing false lets a caller probe a reference without changing the tallies. A null
        // reference is rejected above and counted in neither.
        if (misuseCounts)
            ++m_foreign;
        error = kEdsErr_HandleInvalid;
        return nullptr;
    }
    if (it->second->released) {
        if (misuseCounts)
            ++m_usesAfterRelease;
        error = kEdsErr_HandleInvalid;
        return nullptr;
    }
    error = kEdsErr_OK;
    return it->second.get();
}

__EdsObject* ObjectRegistry::Find(EdsBaseRef ref, ObjectKind kind, EdsError& error)
{
    __EdsObject* object = Find(ref, error);
    // A live object of the wrong kind gives the same error as an unknown one, but raises no tally.
    if (object && object->kind != kind) {
        error = kEdsErr_HandleInvalid;
        return nullptr;
    }
    return object;
}

EdsError ObjectRegistry::Retain(EdsBaseRef ref)
{
    EdsError error;
    __EdsObject* object = Find(ref, error);
    if (!object)
        return error;
    ++object->refCount;
    return kEdsErr_OK;
}

EdsError ObjectRegistry::Release(EdsBaseRef ref)
{
    if (!ref)
        return kEdsErr_HandleInvalid;
    // Looks the reference up itself, since Find would count a released object as a use after
    // release, not as a double release.
    auto it = m_objects.find(ref);
    if (it == m_objects.end()) {
        ++m_foreign;
        return kEdsErr_HandleInvalid;
    }
    __EdsObject& object = *it->second;
    if (object.released) {
        ++m_doubleReleases;
        return kEdsErr_HandleInvalid;
    }
    // After Create and one Retain the count is 2: the first Release leaves 1, the second reaches 0
    // and calls Die, a third counts as a double release.
    if (--object.refCount == 0)
        Die(object);
    return kEdsErr_OK;
}

void ObjectRegistry::Die(__EdsObject& object)
{
    object.released = true;
    if (object.kind == ObjectKind::Camera && object.body && object.body->cameraObject == &object) {
        // The last reference gone: the body forgets the session and handlers with it.
        object.body->cameraObject = nullptr;
        object.body->sessionOpen = false;
        object.body->handlers = EventHandlers();
    }
    std::vector<EdsBaseRef> held;
    // The references are moved out first, so the object is already empty when the releases below
    // recurse into Die.
    held.swap(object.children);
    if (object.stream)
        held.push_back(object.stream);
    object.stream = nullptr;
    object.body.reset();
    object.picture.reset();
    object.ownBytes.clear();
    object.ownBytes.shrink_to_fit();
    object.evfHistogram.clear();
    for (EdsBaseRef child : held)
        Release(child);
}

std::vector<LiveObject> ObjectRegistry::ReleaseEverything()
{
    // Taken before the loop, because Die drops the body and picture that the descriptions use.
    std::vector<LiveObject> leaked = Live();
    for (auto& entry : m_objects) {
        if (!entry.second->released) {
            entry.second->refCount = 0;
            // The loop reaches the children as entries of their own. If Die released them too,
            // those already dead would count as double releases.
            entry.second->children.clear();
            entry.second->stream = nullptr;
            Die(*entry.second);
        }
    }
    return leaked;
}

LiveObject ObjectRegistry::Describe(const __EdsObject& object) const
{
    std::string description = ObjectKindName(object.kind);
    if (object.body)
        description += " of " + object.body->ProductName();
    if (object.picture)
        description += " " + object.picture->name;
    return LiveObject{object.serial, object.kind, object.refCount, description};
}

std::vector<LiveObject> ObjectRegistry::Live() const
{
    std::vector<LiveObject> live;
    for (const auto& entry : m_objects)
        if (!entry.second->released)
            live.push_back(Describe(*entry.second));
    // The map has no useful order; sorting by serial lists the objects in order of creation.
    std::sort(live.begin(), live.end(), [](const LiveObject& a, const LiveObject& b) { return a.serial < b.serial; });
    return live;
}

uint64_t ObjectRegistry::SerialOf(EdsBaseRef ref) const
{
    auto it = m_objects.find(ref);
    return it == m_objects.end() ? 0 : it->second->serial;
}

void ObjectRegistry::Clear()
{
    // The serial counter is left running, so numbers are not reused after a clear.
    m_objects.clear();
    m_doubleReleases = 0;
    m_usesAfterRelease = 0;
    m_foreign = 0;
}

}  // namespace sdksim
