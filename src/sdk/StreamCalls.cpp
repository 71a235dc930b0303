// Memory streams: on the stand-in's own growing memory, or over the caller's
// fixed buffer.
#include "sdk/CallScope.h"
#include "sdk/Streams.h"

#include <algorithm>
#include <cstring>

using namespace sdksim;

namespace sdksim {

// Appends at `stream.length`, whichever memory is used. A caller's buffer is checked before any
// byte is copied, so a refused write leaves content and length alone: at length 6 of capacity 8, 2
// bytes fit and 3 are refused.
EdsError WriteToStream(__EdsObject& stream, const uint8_t* bytes, uint64_t size)
{
    uint64_t end = stream.length + size;
    if (stream.outsideBytes) {
        if (end > stream.outsideCapacity)
            return kEdsErr_BufferSizeInvalid;
        std::memcpy(stream.outsideBytes + stream.length, bytes, size_t(size));
    } else {
        if (stream.ownBytes.size() < end)
            stream.ownBytes.resize(size_t(end));
        std::memcpy(stream.ownBytes.data() + stream.length, bytes, size_t(size));
    }
    stream.length = end;
    return kEdsErr_OK;
}

void ReplaceStreamContent(__EdsObject& stream, const std::vector<uint8_t>& bytes)
{
    // Back to the start, so that WriteToStream overwrites the caller's buffer instead of
    // appending. What exceeds the capacity is cut without an error: 10 bytes into a buffer of 6
    // leave the first 6 and length 6.
    stream.length = 0;
    if (!stream.outsideBytes)
        stream.ownBytes.assign(bytes.begin(), bytes.end());
    else
        WriteToStream(stream, bytes.data(), std::min<uint64_t>(bytes.size(), stream.outsideCapacity));
    // Own memory was filled without WriteToStream, so its length must be set here.
    stream.length = stream.outsideBytes ? std::min<uint64_t>(bytes.size(), stream.outsideCapacity) : bytes.size();
}

}  // namespace sdksim

EdsError EdsCreateMemoryStream(EdsUInt64 size, EdsStreamRef* stream)
{
    return RunCall("EdsCreateMemoryStream", nullptr, {int64_t(size)}, [&](CallScope& call) -> EdsError {
        if (!stream)
            return kEdsErr_PointerInvalid;
        // Exactly 2 GiB still passes; one byte more is refused before an object is created.
        if (size > (uint64_t(1) << 31))
            return kEdsErr_OutOfMemory;
        EdsBaseRef ref = call.state.objects.Create(ObjectKind::Stream);
        // Reserves room without adding bytes; WriteToStream may grow past it.
        ref->ownBytes.reserve(size_t(size));
        *stream = ref;
        return kEdsErr_OK;
    });
}

EdsError EdsCreateMemoryStreamFromPointer(void* buffer, EdsUInt64 size, EdsStreamRef* stream)
{
    return RunCall("EdsCreateMemoryStreamFromPointer", nullptr, {int64_t(size)}, [&](CallScope& call) -> EdsError {
        if (!stream || (!buffer && size > 0))
            return kEdsErr_PointerInvalid;
        EdsBaseRef ref = call.state.objects.Create(ObjectKind::Stream);
        // Not copied: writes go straight into the caller's memory, which must outlive them.
        ref->outsideBytes = static_cast<uint8_t*>(buffer);
        ref->outsideCapacity = size;
        *stream = ref;
        return kEdsErr_OK;
    });
}

// For own memory the pointer goes stale when a later write makes the vector reallocate, so fetch
// it after the last write.
EdsError EdsGetPointer(EdsStreamRef stream, void** pointer)
{
    return RunObjectCall("EdsGetPointer", stream, ObjectKind::Stream, {},
                         [&](CallScope&, __EdsObject& object) -> EdsError {
        if (!pointer)
            return kEdsErr_PointerInvalid;
        *pointer = object.outsideBytes ? object.outsideBytes : object.ownBytes.data();
        return kEdsErr_OK;
    });
}

EdsError EdsGetLength(EdsStreamRef stream, EdsUInt64* length)
{
    return RunObjectCall("EdsGetLength", stream, ObjectKind::Stream, {},
                         [&](CallScope& call, __EdsObject& object) -> EdsError {
        if (!length)
            return kEdsErr_PointerInvalid;
        *length = object.length;
        call.AddArg(int64_t(object.length));
        return kEdsErr_OK;
    });
}
