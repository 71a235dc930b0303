/*
 * Applies the rules for reading and writing properties of a camera body, and for reading those of
 * a live-view image. A write is checked for existence, size, range and offered values before
 * anything changes; then a prepared replacement may take its place, and ChangeOnBody stores the
 * result and queues the events. Date and time are the exception to stored bytes: the body keeps
 * only an offset from the simulated clock, from which each read works out the time.
 */
#include "sdk/PropertyRules.h"

#include "sdk/LiveViewFrames.h"
#include "sdk/PropertyTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace sdksim {

namespace {

std::vector<uint8_t> BytesOf(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

EdsError ReadLiveViewImage(const __EdsObject& image, EdsPropertyID id, PropertyRead& read)
{
    switch (id) {
    case kEdsPropID_Evf_Zoom:
        read.type = kEdsDataType_UInt32;
        read.bytes = BytesOf(&image.evfZoom, 4);
        return kEdsErr_OK;
    case kEdsPropID_Evf_ZoomPosition:
        read.type = kEdsDataType_Point;
        read.bytes = BytesOf(&image.evfZoomPosition, sizeof image.evfZoomPosition);
        return kEdsErr_OK;
    case kEdsPropID_Evf_Histogram:
        read.type = kEdsDataType_ByteBlock;
        read.bytes = image.evfHistogram;
        // The block is 4096 bytes whatever the image holds: a shorter histogram is padded with
        // zeros, so an empty one reads as all zeros, and a longer one is cut.
        read.bytes.resize(4096, 0);
        return kEdsErr_OK;
    default:
        return kEdsErr_PropertyUnavailable;
    }
}

bool ValidTime(const EdsTime& time)
{
    // The fields are unsigned, so hour, minute and second need only an upper limit.
    return time.year >= 1970 && time.year <= 2099 && time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= 31 && time.hour <= 23 && time.minute <= 59 && time.second <= 59;
}

// Each axis of the shift runs from 9 to one side to 9 to the other.
bool IsWhiteBalanceShiftInRange(const std::vector<uint8_t>& bytes)
{
    // Reads the bytes as signed 32-bit numbers: 9 and -9 pass, 10 fails. Empty input passes too,
    // so the length has to be checked beforehand, as WriteProperty does.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        int32_t element;
        std::memcpy(&element, bytes.data() + i, 4);
        if (element < -9 || element > 9)
            return false;
    }
    return true;
}

}  // namespace

EdsTime BodyClock(const SdkState& state, const Body& body)
{
    // With the clock at 5000 ms and an offset of 60, this gives 65 seconds, read as 00:01:05 on 1
    // January 1970. The conversion is in UTC to match timegm in SetBodyClock; local time on one
    // side would shift the result.
    time_t seconds = time_t(state.clock.NowMs() / 1000 + body.clockOffsetSeconds);
    struct tm fields = {};
    gmtime_r(&seconds, &fields);
    EdsTime time;
    time.year = EdsUInt32(fields.tm_year + 1900);
    time.month = EdsUInt32(fields.tm_mon + 1);
    time.day = EdsUInt32(fields.tm_mday);
    time.hour = EdsUInt32(fields.tm_hour);
    time.minute = EdsUInt32(fields.tm_min);
    time.second = EdsUInt32(fields.tm_sec);
    time.milliseconds = 0;
    return time;
}

bool SetBodyClock(const SdkState& state, Body& body, const EdsTime& time)
{
    if (!ValidTime(time))
        return false;
    struct tm fields = {};
    fields.tm_year = int(time.year) - 1900;
    fields.tm_mon = int(time.month) - 1;
    fields.tm_mday = int(time.day);
    fields.tm_hour = int(time.hour);
    fields.tm_min = int(time.minute);
    fields.tm_sec = int(time.second);
    // Storing the difference keeps the body's clock running. Setting 00:10:00 on 1 January 1970
    // (600 s) when the clock is at 90 s stores 510; ten seconds later BodyClock gives 100 + 510 =
    // 610, or 00:10:10.
    body.clockOffsetSeconds = int64_t(timegm(&fields)) - state.clock.NowMs() / 1000;
    return true;
}

EdsError ReadProperty(CallScope& call, EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter, PropertyRead& read)
{
    EdsError error;
    __EdsObject* object = call.state.objects.Find(ref, error);
    if (!object)
        return error;
    // Live-view images carry their own values and are answered before a camera is asked for; the
    // parameter plays no part for them.
    if (object->kind == ObjectKind::EvfImage)
        return ReadLiveViewImage(*object, id, read);
    BodyPtr body = call.Camera(ref, error, true);
    if (!body)
        return error;
    const PropertyValue* value = body->Find(id, parameter);
    if (!value)
        return kEdsErr_PropertyUnavailable;
    read.type = value->type;
    // The body must still have an entry for the date, which supplies the type, but its stored
    // bytes are passed over for the running clock.
    if (id == kEdsPropID_DateTime) {
        EdsTime time = BodyClock(call.state, *body);
        read.bytes = BytesOf(&time, sizeof time);
    } else {
        read.bytes = value->bytes;
    }
    return kEdsErr_OK;
}

void QueueAllowedValuesChanged(SdkState& state, const BodyPtr& body, EdsPropertyID id)
{
    QueuePropertyEvent(state, body, kEdsPropertyEvent_PropertyDescChanged, id, 0);
}

void ChangeOnBody(SdkState& state, const BodyPtr& body, EdsPropertyID id, EdsInt32 parameter,
                  std::vector<uint8_t> bytes)
{
    // Nothing is checked here against the offered values or the expected size, so a caller that
    // needs those rules must apply them first.
    PropertyValue& value = body->Put(id, parameter);
    if (id == kEdsPropID_DateTime) {
        EdsTime time;
        if (bytes.size() == sizeof time) {
            std::memcpy(&time, bytes.data(), sizeof time);
            SetBodyClock(state, *body, time);
        }
        // Queued even when the same time is set again, unlike the other properties, where an equal
        // value ends the call below without an event.
        QueuePropertyChanged(state, body, id, parameter);
        return;
    }
    if (value.bytes == bytes)
        return;
    // A setting the body offers one value of (the mode dial) offers the new
    // one, and says so after telling the new value.
    bool offerChanged = false;
    // If the value is 3 and the list holds only 3, a change to 5 makes the list 5 as well. A
    // single offered value that differs from the current one is left alone. WriteProperty refuses
    // values outside the list, so from there this takes effect only through a replacement.
    if (value.described && value.allowed.size() == 1 && value.bytes.size() == 4 && bytes.size() == 4) {
        int32_t previous, next;
        std::memcpy(&previous, value.bytes.data(), 4);
        std::memcpy(&next, bytes.data(), 4);
        if (value.allowed[0] == previous) {
            value.allowed[0] = next;
            offerChanged = true;
        }
    }
    value.bytes = std::move(bytes);
    QueuePropertyChanged(state, body, id, parameter);
    if (offerChanged)
        QueueAllowedValuesChanged(state, body, id);
}

EdsError WriteProperty(CallScope& call, EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter,
                       std::vector<uint8_t> bytes)
{
    EdsError error;
    __EdsObject* object = call.state.objects.Find(ref, error);
    if (!object)
        return error;
    // Other kinds of object, live-view images included, can be read at most, not written.
    if (object->kind != ObjectKind::Camera)
        return kEdsErr_PropertyUnavailable;
    BodyPtr body = call.Camera(ref, error, true);
    if (!body)
        return error;
    const PropertyInfo* info = FindProperty(id);
    PropertyValue* value = body->Find(id, parameter);
    if (!info || !value || !info->writable)
        return kEdsErr_PropertyUnavailable;

    // Text may differ in length from the old value. It is cut at its first zero and given one
    // terminator, so the five bytes A, B, 0, C, D are stored as A, B, 0; text sent without a
    // terminator gains one.
    if (value->type == kEdsDataType_String) {
        if (bytes.empty() || bytes.size() > kMaxTextPropertySize)
            return kEdsErr_BufferSizeInvalid;
        auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
        std::vector<uint8_t> text(bytes.begin(), end);
        text.push_back(0);
        bytes = std::move(text);
    } else if (id == kEdsPropID_DateTime) {
        EdsTime time;
        if (bytes.size() != sizeof time)
            return kEdsErr_BufferSizeInvalid;
        std::memcpy(&time, bytes.data(), sizeof time);
        if (!ValidTime(time))
            return kEdsErr_ParameterInvalid;
    } else if (bytes.size() != value->bytes.size()) {
        // Everything but text and the date must match the length of the value it replaces.
        return kEdsErr_BufferSizeInvalid;
    }

    if (id == kEdsPropID_WhiteBalanceShift && !IsWhiteBalanceShiftInRange(bytes))
        return kEdsErr_PropertyValueRefused;

    // A property without a description, or with an empty list, takes any value that passed the
    // checks above.
    if (value->described && !value->allowed.empty() && bytes.size() == 4) {
        int32_t asked;
        std::memcpy(&asked, bytes.data(), 4);
        if (std::find(value->allowed.begin(), value->allowed.end(), asked) == value->allowed.end())
            return kEdsErr_PropertyValueRefused;
    }

    std::vector<uint8_t> replacement;
    // Asked for only once the write has passed every check, so a refused write does not use up a
    // replacement. The replacement itself is not held to the size or the offered values.
    if (call.state.faults.TakeReplacement(id, replacement))
        bytes = std::move(replacement);
    // Comes after the replacement so that a replaced position is clamped too; the size is tested
    // again because a replacement may have another length.
    if (id == kEdsPropID_Evf_ZoomPosition && bytes.size() == sizeof(EdsPoint)) {
        // The body keeps the magnified fifth inside its picture.
        EdsPoint position;
        std::memcpy(&position, bytes.data(), sizeof position);
        int width = 0, height = 0;
        ZoomSpace(*body, width, height);
        position = ClampZoomPosition(width, height, position);
        std::memcpy(bytes.data(), &position, sizeof position);
    }
    ChangeOnBody(call.state, body, id, parameter, std::move(bytes));
    return kEdsErr_OK;
}

std::string DescribeValue(EdsDataType type, const std::vector<uint8_t>& bytes)
{
    if (type == kEdsDataType_String) {
        std::string text(bytes.begin(), bytes.end());
        return "\"" + text.substr(0, text.find('\0')) + "\"";
    }
    // Up to eight whole words are spelled out: the words 1 and 16 give [0x1 0x10], and empty input
    // gives []. Three bytes or 36 bytes are shown only as a count.
    if (bytes.size() % 4 != 0 || bytes.size() > 32)
        return std::to_string(bytes.size()) + " bytes";
    std::string text = "[";
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word;
        std::memcpy(&word, bytes.data() + i, 4);
        char number[16];
        std::snprintf(number, sizeof number, "%s0x%X", i ? " " : "", unsigned(word));
        text += number;
    }
    return text + "]";
}

}  // namespace sdksim
