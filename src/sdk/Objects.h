// The counted objects behind every reference the stand-in hands out. The
// registry keeps each object until the stand-in is reset, so a released or
// foreign reference is looked up, never dereferenced, and rejected.
#ifndef VARLEN_SDK_OBJECTS_H
#define VARLEN_SDK_OBJECTS_H

#include "sdk/CameraSdk.h"
#include "sdk/SimulatedBody.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sdksim {

enum class ObjectKind { CameraList, Camera, DirectoryItem, Stream, EvfImage };

const char* ObjectKindName(ObjectKind kind);

// A file the body holds for the program to download.
struct PictureFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

}  // namespace sdksim

struct __EdsObject {
    uint64_t serial = 0;
    sdksim::ObjectKind kind = sdksim::ObjectKind::Camera;
    int refCount = 1;
    bool released = false;

    sdksim::BodyPtr body;                       // camera, directory item, live-view image
    std::vector<EdsBaseRef> children;           // camera list: one counted reference each

    std::shared_ptr<const sdksim::PictureFile> picture;   // directory item
    bool downloadCompleted = false;

    std::vector<uint8_t> ownBytes;              // stream growing on its own memory
    uint8_t* outsideBytes = nullptr;            // stream over the caller's buffer
    uint64_t outsideCapacity = 0;
    uint64_t length = 0;
    EdsProgressCallback progress = nullptr;
    EdsProgressOption progressOption = kEdsProgressOption_NoReport;
    void* progressContext = nullptr;

    EdsBaseRef stream = nullptr;                // live-view image: its stream (counted)
    uint32_t evfZoom = 1;
    EdsPoint evfZoomPosition = {0, 0};
    std::vector<uint8_t> evfHistogram;
};

namespace sdksim {

struct LiveObject {
    uint64_t serial;
    ObjectKind kind;
    int refCount;
    std::string description;
};

class ObjectRegistry {
public:
    EdsBaseRef Create(ObjectKind kind);
    // The object behind a reference, or null (with the reason in `error`)
    // when it is not one of ours, already released, or of another kind.
    __EdsObject* Find(EdsBaseRef ref, EdsError& error, bool misuseCounts = true);
    __EdsObject* Find(EdsBaseRef ref, ObjectKind kind, EdsError& error);
    EdsError Retain(EdsBaseRef ref);
    // Drops one reference; at zero the object dies and lets go of what it holds.
    EdsError Release(EdsBaseRef ref);
    // Drops every reference still held (the SDK being terminated); returns them.
    std::vector<LiveObject> ReleaseEverything();

    std::vector<LiveObject> Live() const;
    int DoubleReleases() const { return m_doubleReleases; }
    int UsesAfterRelease() const { return m_usesAfterRelease; }
    int ForeignReferences() const { return m_foreign; }
    // Serial of any reference ever handed out, released or not; 0 otherwise.
    uint64_t SerialOf(EdsBaseRef ref) const;
    void Clear();

private:
    void Die(__EdsObject& object);
    LiveObject Describe(const __EdsObject& object) const;

    std::unordered_map<EdsBaseRef, std::unique_ptr<__EdsObject>> m_objects;
    uint64_t m_nextSerial = 1;
    int m_doubleReleases = 0;
    int m_usesAfterRelease = 0;
    int m_foreign = 0;
};

}  // namespace sdksim

#endif
