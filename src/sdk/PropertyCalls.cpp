// Property sizes, reads, writes and descriptions, on cameras and on live-view
// images.
#include "sdk/CallScope.h"
#include "sdk/PropertyRules.h"

#include <algorithm>
#include <cstring>

using namespace sdksim;

EdsError EdsGetPropertySize(EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter, EdsDataType* type,
                            EdsUInt32* size)
{
    // Does the same read as EdsGetPropertyData, so the size reported is the size that call needs
    // for the value at that moment. Both outputs are written, and added to the logged arguments,
    // only when the read succeeds.
    return RunCall("EdsGetPropertySize", ref, {id, parameter}, [&](CallScope& call) -> EdsError {
        if (!type || !size)
            return kEdsErr_PointerInvalid;
        PropertyRead read;
        EdsError error = ReadProperty(call, ref, id, parameter, read);
        if (error == kEdsErr_OK) {
            *type = read.type;
            *size = EdsUInt32(read.bytes.size());
            call.AddArg(read.type);
            call.AddArg(read.bytes.size());
        }
        return error;
    });
}

EdsError EdsGetPropertyData(EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter, EdsUInt32 size, void* data)
{
    return RunCall("EdsGetPropertyData", ref, {id, parameter, size}, [&](CallScope& call) -> EdsError {
        if (!data)
            return kEdsErr_PointerInvalid;
        PropertyRead read;
        EdsError error = ReadProperty(call, ref, id, parameter, read);
        if (error != kEdsErr_OK)
            return error;
        // A short buffer gets an error and no partial data. A larger one is accepted, and the
        // bytes past the value are left untouched.
        if (size < read.bytes.size())
            return kEdsErr_BufferSizeInvalid;
        std::memcpy(data, read.bytes.data(), read.bytes.size());
        call.SetDetail(DescribeValue(read.type, read.bytes));
        return kEdsErr_OK;
    });
}

EdsError EdsSetPropertyData(EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter, EdsUInt32 size, const void* data)
{
    // The log shows the first word written too, for tests asserting the value
    // sent; both words of a two-word value (a zoom position).
    std::vector<int64_t> args = {id, parameter, size};
    // Size 8 gives offsets 0 and 4, so two words; size 4 or 12 gives one, and size 2 none. This
    // runs before the null check inside the call, so it needs its own test of data.
    for (EdsUInt32 offset = 0; data && offset + 4 <= size && offset < (size == 8 ? 8u : 4u); offset += 4) {
        uint32_t word;
        std::memcpy(&word, static_cast<const uint8_t*>(data) + offset, 4);
        args.push_back(word);
    }
    return RunCall("EdsSetPropertyData", ref, std::move(args), [&](CallScope& call) -> EdsError {
        if (!data)
            return kEdsErr_PointerInvalid;
        std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        // The property's type is not looked up until WriteProperty, so the detail treats even text
        // as a plain block: words when short and a multiple of four, otherwise a byte count.
        call.SetDetail(DescribeValue(kEdsDataType_ByteBlock, bytes));
        return WriteProperty(call, ref, id, parameter, std::move(bytes));
    });
}

EdsError EdsGetPropertyDesc(EdsBaseRef ref, EdsPropertyID id, EdsPropertyDesc* desc)
{
    return RunCall("EdsGetPropertyDesc", ref, {id}, [&](CallScope& call) -> EdsError {
        if (!desc)
            return kEdsErr_PointerInvalid;
        EdsError error;
        BodyPtr body = call.Camera(ref, error, true);
        if (!body)
            return error;
        // The description is that of parameter 0, as the call takes no parameter.
        const PropertyValue* value = body->Find(id, 0);
        if (!value)
            return kEdsErr_PropertyUnavailable;
        // Clearing first leaves the unused entries of propDesc at zero.
        std::memset(desc, 0, sizeof *desc);
        desc->form = value->described ? kEdsPropertyForm_Enum : kEdsPropertyForm_None;
        desc->access = 1;
        // At most 128 values are passed on: a list of 200 is cut to its first 128, and numElements
        // then says 128.
        size_t count = std::min<size_t>(value->allowed.size(), 128);
        desc->numElements = EdsInt32(count);
        for (size_t i = 0; i < count; ++i)
            desc->propDesc[i] = value->allowed[i];
        call.AddArg(EdsInt32(count));
        return kEdsErr_OK;
    });
}
