// The property operations the settings panel relies on: descriptions of
// allowed values and the image-quality coding.
#include "camera/Camera.h"

#include "sdk/CameraSdk.h"

#include <cstring>

namespace {

// Sizes that the image-quality coding carries as they are: medium, small,
// medium 1, medium 2 (0 is large and adds nothing).
bool IsCodedSize(uint32_t size)
{
    return size == 1 || size == 2 || size == 5 || size == 6;
}

}  // namespace

bool CCamera::GetPropertyDesc(uint32_t id, tagEdsPropertyDesc& desc)
{
    if (!m_camera)
        return false;
    EdsPropertyDesc read;
    std::memset(&read, 0, sizeof read);
    if (EdsGetPropertyDesc(m_camera, id, &read) != kEdsErr_OK)
        return false;
    desc = read;
    return true;
}

// ---- Image quality ----
// The SDK's value in 4-bit fields: first image size (24-27), type (20-23),
// compression (16-19); second image size (8-11), type (4-7), compression
// (0-3). Types: 1 JPEG, 2 and 6 RAW; compression 2 normal, 3 fine.

bool CCamera::GetImageFormatAttribute(uint32_t& quality, uint32_t& size)
{
    uint32_t coded = 0;
    if (!GetProperty(kEdsPropID_ImageQuality, coded))
        return false;
    quality = 0;
    size = 0;

    const uint32_t size1 = (coded >> 24) & 0xF;
    const uint32_t type1 = (coded >> 20) & 0xF;
    const uint32_t compression1 = (coded >> 16) & 0xF;
    const uint32_t size2 = (coded >> 8) & 0xF;
    const uint32_t type2 = (coded >> 4) & 0xF;
    const uint32_t compression2 = coded & 0xF;

    if (IsCodedSize(size1))
        size |= size1;
    if (IsCodedSize(size2))
        size |= size2 << 8;

    if (m_newGeneration)
    {
        if (type1 == 6)
            quality |= 4;
        if (type2 == 6)
            quality |= 0x400;
        if (compression1 == 2)
            quality |= 2;
        else if (compression1 == 3 || (compression1 == 0 && type1 == 1))
            quality |= 3;
        if (compression2 == 2)
            quality |= 0x200;
        else if (compression2 == 3 || (compression2 == 0 && type2 == 1))
            quality |= 0x300;
        return true;
    }

    // Older bodies: an EOS-1D reads every JPEG as fine; a RAW second image
    // is not decoded.
    const uint32_t jpegQuality = m_productName.Contains("EOS-1D") ? 3 : 2;
    if (type1 == 2 || type1 == 6)
        quality |= 4;
    else if (type1 == 1)
        quality |= jpegQuality;
    if (compression1 == 2)
        quality |= 2;
    else if (compression1 == 3)
        quality |= 3;
    if (type2 == 1)
        quality |= jpegQuality << 8;
    if (compression2 == 2)
        quality |= 0x200;
    else if (compression2 == 3)
        quality |= 0x300;
    return true;
}

bool CCamera::SetImageFormatAttribute(uint32_t quality, uint32_t size)
{
    uint32_t coded = 0;
    const uint32_t size1 = size & 0xF;
    if (IsCodedSize(size1))
        coded |= size1 << 24;
    switch (quality & 0xF)
    {
    case 3:
        coded += 0x130000;
        break;
    case 2:
        coded += 0x120000;
        break;
    case 4:
        coded += m_newGeneration ? 0x640000 : 0x240000;
        break;
    default:
        break;
    }
    const uint32_t size2 = (size >> 8) & 0xF;
    if (IsCodedSize(size2))
        coded |= size2 << 8;
    switch ((quality >> 8) & 0xF)
    {
    case 4:
        coded += m_newGeneration ? 0x64 : 0x24;
        break;
    case 3:
        coded += 0x13;
        break;
    case 2:
        coded += 0x12;
        break;
    default:
        break;
    }
    return SetProperty(kEdsPropID_ImageQuality, coded);
}
