/*
 * Keeps a body's properties as raw bytes in a map keyed by id and parameter. The constructor fills
 * the map from the profile, and the typed setters go through Put, which creates missing entries,
 * while the getters go through Find, which does not. The bytes carry no length or type check here,
 * so writers must store the size that readers of that property expect.
 */
#include "sdk/SimulatedBody.h"

#include "sdk/PropertyTable.h"

#include <cstring>

namespace sdksim {

namespace {

std::vector<uint8_t> UInt32Bytes(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

}  // namespace

Body::Body(const BodyProfile& profile, uint64_t serialNumber) : m_profile(profile), m_number(serialNumber)
{
    SetText(kEdsPropID_ProductName, profile.productName);
    SetText(kEdsPropID_OwnerName, profile.owner);
    SetText(kEdsPropID_FirmwareVersion, profile.firmware);
    SetText(kEdsPropID_BodySerial, profile.serial);
    SetUInt32(kEdsPropID_BatteryLevel, 0, uint32_t(profile.battery));
    Put(kEdsPropID_DateTime, 0).bytes.assign(28, 0);   // read through the clock
    // Every body has a white-balance shift and a picture-style description.
    Put(kEdsPropID_WhiteBalanceShift, 0).bytes.assign(8, 0);
    Put(kEdsPropID_PictureStyleDesc, 0).bytes.assign(24, 0);
    if (profile.liveView)
        Put(kEdsPropID_Evf_ZoomPosition, 0).bytes.assign(8, 0);
    // Runs after the fixed values above, so a row with one of their ids replaces the bytes stored
    // there.
    for (const SettingRow& row : profile.settings) {
        SetUInt32(row.id, 0, row.value);
        // Without a list the property keeps `described` false, and so does not answer
        // EdsGetPropertyDesc.
        if (!row.allowed.empty())
            SetAllowed(row.id, row.allowed);
    }
    for (const CustomFunctionBlock& block : profile.customFunctions) {
        for (size_t k = 0; k < block.entries.size(); ++k) {
            // Block 0 numbers its entries 1, 2, 3 and so on. Other blocks put their number in the
            // higher byte: the first entry of block 2 is 2 * 256 + 0 + 1 = 513.
            EdsInt32 parameter = block.block == 0 ? EdsInt32(k + 1) : EdsInt32(block.block * 256 + int(k) + 1);
            SetUInt32(kEdsPropID_CFn, parameter, block.entries[k]);
        }
    }
    for (const CustomFunctionArray& array : profile.customFunctionArrays) {
        PropertyValue& value = Put(kEdsPropID_CFn, array.parameter);
        value.bytes.resize(array.elements.size() * 4);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!array.elements.empty())
            std::memcpy(value.bytes.data(), array.elements.data(), value.bytes.size());
    }
}

PropertyValue* Body::Find(EdsPropertyID id, EdsInt32 parameter)
{
    auto it = m_properties.find(Key(id, parameter));
    return it == m_properties.end() ? nullptr : &it->second;
}

const PropertyValue* Body::Find(EdsPropertyID id, EdsInt32 parameter) const
{
    auto it = m_properties.find(Key(id, parameter));
    return it == m_properties.end() ? nullptr : &it->second;
}

PropertyValue& Body::Put(EdsPropertyID id, EdsInt32 parameter)
{
    PropertyValue& value = m_properties[Key(id, parameter)];
    // An unknown type marks an entry just created by the map lookup; an existing entry keeps its
    // type and bytes. The returned reference stays valid until that entry is removed, since adding
    // others to a std::map moves nothing.
    if (value.type == kEdsDataType_Unknown) {
        const PropertyInfo* info = FindProperty(id);
        value.type = info ? info->type : kEdsDataType_UInt32;
    }
    return value;
}

void Body::Remove(EdsPropertyID id, EdsInt32 parameter)
{
    m_properties.erase(Key(id, parameter));
}

void Body::SetUInt32(EdsPropertyID id, EdsInt32 parameter, uint32_t value)
{
    Put(id, parameter).bytes = UInt32Bytes(value);
}

bool Body::GetUInt32(EdsPropertyID id, EdsInt32 parameter, uint32_t& value) const
{
    const PropertyValue* property = Find(id, parameter);
    // Returns false and leaves `value` alone when the property is missing or shorter than four
    // bytes. From a longer value, such as an array, only the first four bytes are read.
    if (!property || property->bytes.size() < 4)
        return false;
    std::memcpy(&value, property->bytes.data(), 4);
    return true;
}

void Body::SetText(EdsPropertyID id, const std::string& text)
{
    PropertyValue& value = Put(id, 0);
    value.bytes.assign(text.begin(), text.end());
    // The closing zero is part of the stored value, so "abc" takes four bytes and an empty text
    // takes one.
    value.bytes.push_back(0);
}

std::string Body::GetText(EdsPropertyID id) const
{
    const PropertyValue* value = Find(id, 0);
    if (!value)
        return std::string();
    std::string text(value->bytes.begin(), value->bytes.end());
    // Cuts at the first zero; if there is none, find returns npos and the whole text is kept.
    return text.substr(0, text.find('\0'));
}

void Body::SetAllowed(EdsPropertyID id, const std::vector<uint32_t>& allowed)
{
    PropertyValue& value = Put(id, 0);
    // Set even for an empty list, which keeps "no values offered" distinct from "has no
    // description".
    value.described = true;
    value.allowed.assign(allowed.begin(), allowed.end());
}

}  // namespace sdksim
