// Property reads and writes of more than one 32-bit value: signed arrays,
// the clock's time record and the picture-style description.
#include "camera/Camera.h"

#include "sdk/CameraSdk.h"

#include <climits>
#include <cstring>

namespace {

bool Done(EdsError result)
{
    return result == kEdsErr_OK;
}

}  // namespace

// `size` comes in as the caller's byte capacity and goes out as the size the
// camera reports; data that does not fit is not read at all.
bool CCamera::GetProperty(uint32_t id, int32_t* values, int& size)
{
    if (!m_camera)
        return false;
    const EdsUInt32 capacity = values && size > 0 ? EdsUInt32(size) : 0;
    EdsDataType type = 0;
    EdsUInt32 reported = 0;
    if (!Done(EdsGetPropertySize(m_camera, id, 0, &type, &reported)))
        return false;
    size = reported > EdsUInt32(INT_MAX) ? INT_MAX : int(reported);
    if (type != kEdsDataType_Int32Array || reported > capacity)
        return false;
    return Done(EdsGetPropertyData(m_camera, id, 0, reported, values));
}

bool CCamera::SetProperty(uint32_t id, int32_t* values, int size)
{
    if (!m_camera || size < 0 || (!values && size > 0))
        return false;
    return Done(EdsSetPropertyData(m_camera, id, 0, EdsUInt32(size), values));
}

bool CCamera::GetProperty(uint32_t id, tagEdsTime& time)
{
    if (!m_camera)
        return false;
    EdsTime read;
    static_assert(sizeof read == 28, "the camera's time record is seven 32-bit values");
    std::memset(&read, 0, sizeof read);
    if (!Done(EdsGetPropertyData(m_camera, id, 0, sizeof read, &read)))
        return false;
    time = read;
    return true;
}

bool CCamera::GetProperty(uint32_t id, tagEdsPictureStyleDesc& desc)
{
    if (!m_camera)
        return false;
    EdsPictureStyleDesc read;
    static_assert(sizeof read == 24, "the picture-style description is six 32-bit values");
    std::memset(&read, 0, sizeof read);
    if (!Done(EdsGetPropertyData(m_camera, id, 0, sizeof read, &read)))
        return false;
    desc = read;
    return true;
}

bool CCamera::GetDateTime(tagEdsTime& time)
{
    return GetProperty(kEdsPropID_DateTime, time);
}
