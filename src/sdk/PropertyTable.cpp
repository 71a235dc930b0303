/*
 * Holds the fixed facts about each known property id in one constant array, which FindProperty
 * searches from front to back. Nothing here depends on a particular body: the current values live
 * in each Body, and Body::Put asks this table for the data type when it creates an entry. Because
 * the array is constant and is never changed after start-up, lookups share no mutable state and
 * may be made in any order.
 */
#include "sdk/PropertyTable.h"

#include <iterator>

namespace sdksim {

namespace {

// Rows are filled by position, so the columns must keep the field order of PropertyInfo. A
// non-zero size has to agree with the zero-filled values the Body constructor stores: 28 bytes for
// the date-time, 8 for the white-balance shift and the zoom position, 24 for the picture-style
// description. Custom functions have size 0 although their type is a plain UInt32, since one may
// hold a whole array: three elements take 12 bytes.
const PropertyInfo kProperties[] = {
    // id                                     type                            size  writable name
    {kEdsPropID_ProductName,                  kEdsDataType_String,            0,    false, "product name"},
    {kEdsPropID_OwnerName,                    kEdsDataType_String,            0,    true,  "owner"},
    {kEdsPropID_DateTime,                     kEdsDataType_Time,              28,   true,  "date-time"},
    {kEdsPropID_FirmwareVersion,              kEdsDataType_String,            0,    false, "firmware"},
    {kEdsPropID_BatteryLevel,                 kEdsDataType_Int32,             4,    false, "battery"},
    {kEdsPropID_CFn,                          kEdsDataType_UInt32,            0,    true,  "custom function"},
    {kEdsPropID_SaveTo,                       kEdsDataType_UInt32,            4,    true,  "save-to"},
    {kEdsPropID_BodySerial,                   kEdsDataType_String,            0,    false, "body serial"},
    {kEdsPropID_ImageQuality,                 kEdsDataType_UInt32,            4,    true,  "image quality"},
    {kEdsPropID_WhiteBalance,                 kEdsDataType_Int32,             4,    true,  "white balance"},
    {kEdsPropID_ColorTemperature,             kEdsDataType_Int32,             4,    true,  "colour temperature"},
    {kEdsPropID_WhiteBalanceShift,            kEdsDataType_Int32Array,        8,    true,  "white-balance shift"},
    {kEdsPropID_ColorSpace,                   kEdsDataType_Int32,             4,    true,  "colour space"},
    {kEdsPropID_PictureStyle,                 kEdsDataType_UInt32,            4,    true,  "picture style"},
    {kEdsPropID_PictureStyleDesc,             kEdsDataType_PictureStyleDesc,  24,   true,  "picture style description"},
    {kEdsPropID_AEMode,                       kEdsDataType_UInt32,            4,    true,  "AE mode"},
    {kEdsPropID_DriveMode,                    kEdsDataType_UInt32,            4,    true,  "drive"},
    {kEdsPropID_ISOSpeed,                     kEdsDataType_UInt32,            4,    true,  "ISO"},
    {kEdsPropID_MeteringMode,                 kEdsDataType_UInt32,            4,    true,  "metering"},
    {kEdsPropID_AFMode,                       kEdsDataType_UInt32,            4,    true,  "AF mode"},
    {kEdsPropID_Av,                           kEdsDataType_UInt32,            4,    true,  "Av"},
    {kEdsPropID_Tv,                           kEdsDataType_UInt32,            4,    true,  "Tv"},
    {kEdsPropID_ExposureCompensation,         kEdsDataType_UInt32,            4,    true,  "exposure compensation"},
    {kEdsPropID_FlashCompensation,            kEdsDataType_UInt32,            4,    true,  "flash compensation"},
    {kEdsPropID_Evf_OutputDevice,             kEdsDataType_UInt32,            4,    true,  "live-view output"},
    {kEdsPropID_Evf_Mode,                     kEdsDataType_UInt32,            4,    true,  "live-view mode"},
    {kEdsPropID_Evf_DepthOfFieldPreview,      kEdsDataType_UInt32,            4,    true,  "depth-of-field preview"},
    {kEdsPropID_Evf_Zoom,                     kEdsDataType_UInt32,            4,    true,  "live-view zoom"},
    {kEdsPropID_Evf_ZoomPosition,             kEdsDataType_Point,             8,    true,  "live-view zoom position"},
    {kEdsPropID_Evf_Histogram,                kEdsDataType_ByteBlock,         4096, false, "live-view histogram"},
    {kEdsPropID_Evf_AFMode,                   kEdsDataType_UInt32,            4,    true,  "live-view AF mode"},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole process and must not
// be freed. If an id were listed twice, the earlier row would win and the later one would never be
// reached.
const PropertyInfo* FindProperty(EdsPropertyID id)
{
    // The loop variable must stay a reference: its address is returned, and the address of a copy
    // would dangle as soon as the loop ends.
    for (const PropertyInfo& info : kProperties)
        if (info.id == id)
            return &info;
    // Null is an ordinary answer that callers have to handle. Body::Put, for one, then falls back
    // to UInt32, so a profile can still hold a setting that has no row here.
    return nullptr;
}

}  // namespace sdksim
