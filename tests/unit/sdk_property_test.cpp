/*
 * Exercises the property calls of the EDSDK interface directly on a simulated body, without the
 * program's camera layer in between. The fixture opens a session before each test, and its two
 * helpers do the common four-byte reads and writes. Tests act from two sides: Eds calls play the
 * program, while sdksim calls turn dials, plant faults, move the clock or look at what the body
 * holds. Events wait in a queue until a test delivers them, so the queue's length shows whether a
 * change was announced.
 */
#include <gtest/gtest.h>

#include "support/StandInFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// One body with an open session, events delivered only when asked.
class SdkProperties : public StandInTest {
protected:
    // Runs before every test, so a test about another body calls Open again with that name.
    void SetUp() override { Open("Canon EOS 5D Mark II"); }

    // Always passes a size of 4, so a property of any other size answers with an error and not
    // with part of its data. The parameter picks the custom function and stays 0 for the other
    // properties.
    EdsError ReadUInt32(EdsPropertyID id, uint32_t& value, EdsInt32 parameter = 0)
    {
        return EdsGetPropertyData(m_camera, id, parameter, 4, &value);
    }
    // Takes the value by copy so that constants can be written although the SDK wants an address.
    EdsError Write(EdsPropertyID id, uint32_t value, EdsInt32 parameter = 0)
    {
        return EdsSetPropertyData(m_camera, id, parameter, 4, &value);
    }
};

// Text sizes count the closing zero: "Canon EOS 5D Mark II" has 20 characters and reports 21. The
// structures are made of 4-byte fields, so EdsTime with seven takes 28 bytes and a point with two
// takes 8. The custom function 0x101 is block 1, entry 1.
TEST_F(SdkProperties, EveryPropertyReportsItsFixedTypeAndSize)
{
    struct Case { EdsPropertyID id; EdsInt32 parameter; EdsDataType type; EdsUInt32 size; };
    const Case cases[] = {
        {kEdsPropID_ProductName,          0,     kEdsDataType_String,           21},
        {kEdsPropID_OwnerName,            0,     kEdsDataType_String,           14},
        {kEdsPropID_FirmwareVersion,      0,     kEdsDataType_String,           6},
        {kEdsPropID_DateTime,             0,     kEdsDataType_Time,             28},
        {kEdsPropID_BatteryLevel,         0,     kEdsDataType_Int32,            4},
        {kEdsPropID_CFn,                  0x101, kEdsDataType_UInt32,           4},
        {kEdsPropID_SaveTo,               0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_ImageQuality,         0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_WhiteBalance,         0,     kEdsDataType_Int32,            4},
        {kEdsPropID_ColorTemperature,     0,     kEdsDataType_Int32,            4},
        {kEdsPropID_WhiteBalanceShift,    0,     kEdsDataType_Int32Array,       8},
        {kEdsPropID_ColorSpace,           0,     kEdsDataType_Int32,            4},
        {kEdsPropID_PictureStyle,         0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_PictureStyleDesc,     0,     kEdsDataType_PictureStyleDesc, 24},
        {kEdsPropID_AEMode,               0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_DriveMode,            0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_ISOSpeed,             0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_MeteringMode,         0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_AFMode,               0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_Av,                   0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_Tv,                   0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_ExposureCompensation, 0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_FlashCompensation,    0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_Evf_OutputDevice,     0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_Evf_Mode,             0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_Evf_AFMode,           0,     kEdsDataType_UInt32,           4},
        {kEdsPropID_Evf_ZoomPosition,     0,     kEdsDataType_Point,            8},
    };
    for (const Case& c : cases) {
        EdsDataType type = 0;
        EdsUInt32 size = 0;
        ASSERT_EQ(EdsGetPropertySize(m_camera, c.id, c.parameter, &type, &size), kEdsErr_OK) << std::hex << c.id;
        EXPECT_EQ(type, c.type) << std::hex << c.id;
        EXPECT_EQ(size, c.size) << std::hex << c.id;
        // A buffer of exactly the reported size has to be enough, and one byte less is refused
        // below; callers size their buffers by this answer.
        std::vector<uint8_t> data(size);
        EXPECT_EQ(EdsGetPropertyData(m_camera, c.id, c.parameter, size, data.data()), kEdsErr_OK) << std::hex << c.id;
        if (size > 1) {
            EXPECT_EQ(EdsGetPropertyData(m_camera, c.id, c.parameter, size - 1, data.data()), kEdsErr_BufferSizeInvalid);
        }
    }
}

TEST_F(SdkProperties, UnknownPropertiesAndParametersAreUnavailable)
{
    EdsDataType type;
    EdsUInt32 size;
    EXPECT_EQ(EdsGetPropertySize(m_camera, 0x7777, 0, &type, &size), kEdsErr_PropertyUnavailable);
    // 0x1FF asks for entry 255 of block 1, so the property is known but the entry is not. The 30
    // below has no block part at all, and this body groups its functions in blocks.
    EXPECT_EQ(EdsGetPropertySize(m_camera, kEdsPropID_CFn, 0x1FF, &type, &size), kEdsErr_PropertyUnavailable);
    uint32_t value;
    EXPECT_EQ(ReadUInt32(kEdsPropID_CFn, value, 30), kEdsErr_PropertyUnavailable);
}

TEST_F(SdkProperties, WriteWithinTheAllowedValuesIsKeptAndAnnounced)
{
    ASSERT_EQ(Write(kEdsPropID_ISOSpeed, 0x58), kEdsErr_OK);
    uint32_t value = 0;
    ASSERT_EQ(ReadUInt32(kEdsPropID_ISOSpeed, value), kEdsErr_OK);
    EXPECT_EQ(value, 0x58u);
    // The queue is not emptied in between, so the count staying at 1 after the second write shows
    // that an unchanged value adds no event.
    EXPECT_EQ(sdksim::QueuedEvents(), 1u);
    // Writing the same value again changes nothing and tells nothing.
    ASSERT_EQ(Write(kEdsPropID_ISOSpeed, 0x58), kEdsErr_OK);
    EXPECT_EQ(sdksim::QueuedEvents(), 1u);
}

// Each row breaks one rule and expects the error that belongs to it. A read-only property answers
// like an unknown one, while a value outside the list has an error of its own.
TEST_F(SdkProperties, BadWritesAreRefusedAndTheValueStays)
{
    struct Case { const char* what; EdsPropertyID id; EdsUInt32 size; uint32_t value; EdsError expected; };
    const Case cases[] = {
        {"outside the allowed values", kEdsPropID_ISOSpeed,       4, 0x4C, kEdsErr_PropertyValueRefused},
        {"wrong size",                 kEdsPropID_ISOSpeed,       2, 0x58, kEdsErr_BufferSizeInvalid},
        {"read-only",                  kEdsPropID_BatteryLevel,   4, 50,   kEdsErr_PropertyUnavailable},
        {"unknown",                    0x7777,                    4, 1,    kEdsErr_PropertyUnavailable},
    };
    for (const Case& c : cases) {
        uint32_t before = 0;
        // The results of these reads are left unchecked because the unknown property cannot be
        // read. Both variables start at 0, so the comparison holds for that row as well.
        ReadUInt32(c.id, before);
        EXPECT_EQ(EdsSetPropertyData(m_camera, c.id, 0, c.size, &c.value), c.expected) << c.what;
        uint32_t after = 0;
        ReadUInt32(c.id, after);
        EXPECT_EQ(after, before) << c.what;
    }
    // Refused writes must be silent as well as without effect.
    EXPECT_EQ(sdksim::QueuedEvents(), 0u);
}

TEST_F(SdkProperties, RefusedAndReplacedWritesOnDemand)
{
    // The last argument is how many writes to refuse: the first gets the busy error and leaves
    // 0x68 in place, the second goes through.
    sdksim::RefuseWrite(kEdsPropID_Tv, kEdsErr_DeviceBusy, 1);
    EXPECT_EQ(Write(kEdsPropID_Tv, 0x70), kEdsErr_DeviceBusy);
    uint32_t tv = 0;
    ReadUInt32(kEdsPropID_Tv, tv);
    EXPECT_EQ(tv, 0x68u);
    EXPECT_EQ(Write(kEdsPropID_Tv, 0x70), kEdsErr_OK);

    // A replaced write reports success although the body keeps another value, 0x40 in place of
    // 0x30. Only reading back reveals it, and it lasts until ClearFaults.
    sdksim::ReplaceWrite(kEdsPropID_Av, 0x40);
    EXPECT_EQ(Write(kEdsPropID_Av, 0x30), kEdsErr_OK);
    uint32_t av = 0;
    ReadUInt32(kEdsPropID_Av, av);
    EXPECT_EQ(av, 0x40u);
    sdksim::ClearFaults();
    EXPECT_EQ(Write(kEdsPropID_Av, 0x30), kEdsErr_OK);
    ReadUInt32(kEdsPropID_Av, av);
    EXPECT_EQ(av, 0x30u);
}

// The program may ask for the size first or go straight to the data, and either way one failed
// read takes one from the planted count. Of the two failures here, the size query uses the first
// and the direct data call the second, after which both calls succeed.
TEST_F(SdkProperties, FailedReadCountsOncePerReadWhicheverCallComesFirst)
{
    sdksim::FailRead(kEdsPropID_BatteryLevel, kEdsErr_DeviceBusy, 2);
    EdsDataType type;
    EdsUInt32 size;
    int32_t battery = 0;
    // A typed read: size query first, which fails and ends the read.
    EXPECT_EQ(EdsGetPropertySize(m_camera, kEdsPropID_BatteryLevel, 0, &type, &size), kEdsErr_DeviceBusy);
    // A read straight to the data.
    EXPECT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_BatteryLevel, 0, 4, &battery), kEdsErr_DeviceBusy);
    EXPECT_EQ(EdsGetPropertySize(m_camera, kEdsPropID_BatteryLevel, 0, &type, &size), kEdsErr_OK);
    EXPECT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_BatteryLevel, 0, 4, &battery), kEdsErr_OK);
    EXPECT_EQ(battery, 100);
}

TEST_F(SdkProperties, OwnerNameTakesAThirtyTwoByteField)
{
    // The initializer fills the rest of the 32 bytes with zeros, so the name ends inside the
    // field.
    char field[32] = "New Owner";
    ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_OwnerName, 0, sizeof field, field), kEdsErr_OK);
    EXPECT_EQ(sdksim::Text(m_name, kEdsPropID_OwnerName), "New Owner");
    EdsDataType type;
    EdsUInt32 size;
    ASSERT_EQ(EdsGetPropertySize(m_camera, kEdsPropID_OwnerName, 0, &type, &size), kEdsErr_OK);
    // The size follows the stored text and not the field that was written: nine characters and the
    // closing zero make 10.
    EXPECT_EQ(size, 10u);
    // One byte over the limit and empty, so its size is the only reason to refuse it.
    char tooLong[33] = {};
    EXPECT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_OwnerName, 0, sizeof tooLong, tooLong), kEdsErr_BufferSizeInvalid);
}

TEST_F(SdkProperties, BodyClockRunsFromItsProfileAndTakesAWrite)
{
    // With a simulated clock the three seconds below pass at once and exactly, so the expected
    // time does not depend on how fast the test runs.
    sdksim::UseSimulatedClock(1000000);
    EdsTime time;
    ASSERT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_DateTime, 0, sizeof time, &time), kEdsErr_OK);
    EdsTime set = {2011, 12, 31, 23, 59, 58, 0};
    ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_DateTime, 0, sizeof set, &set), kEdsErr_OK);
    // The step is in milliseconds: 23:59:58 on 31 December 2011 plus 3000 gives 00:00:01 on 1
    // January 2012, which carries through every field up to the year.
    sdksim::AdvanceClock(3000);
    ASSERT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_DateTime, 0, sizeof time, &time), kEdsErr_OK);
    EXPECT_EQ(time.year, 2012u);
    EXPECT_EQ(time.month, 1u);
    EXPECT_EQ(time.day, 1u);
    EXPECT_EQ(time.hour, 0u);
    EXPECT_EQ(time.second, 1u);
    // Month 13 is no date, and it is answered as an invalid parameter, unlike a setting outside
    // its allowed values.
    EdsTime bad = {2011, 13, 1, 0, 0, 0, 0};
    EXPECT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_DateTime, 0, sizeof bad, &bad), kEdsErr_ParameterInvalid);
}

TEST_F(SdkProperties, DescriptionListsTheAllowedValues)
{
    EdsPropertyDesc desc;
    ASSERT_EQ(EdsGetPropertyDesc(m_camera, kEdsPropID_MeteringMode, &desc), kEdsErr_OK);
    ASSERT_EQ(desc.numElements, 4);
    // The description keeps the order of the body's own list and does not sort it: 5 comes last
    // and 3 first.
    EXPECT_EQ(desc.propDesc[0], 3);
    EXPECT_EQ(desc.propDesc[3], 5);
    ASSERT_TRUE(sdksim::SetAllowedValues(m_name, kEdsPropID_MeteringMode, {3, 1}));
    ASSERT_EQ(EdsGetPropertyDesc(m_camera, kEdsPropID_MeteringMode, &desc), kEdsErr_OK);
    EXPECT_EQ(desc.numElements, 2);
    EXPECT_EQ(EdsGetPropertyDesc(m_camera, 0x7777, &desc), kEdsErr_PropertyUnavailable);
    // The change of allowed values is announced.
    sdksim::DeliverEvents();
    // Only the accepted change of the list is announced; reading descriptions and asking for an
    // unknown property add nothing.
    ASSERT_EQ(sdksim::DeliveredEvents().size(), 1u);
    EXPECT_EQ(sdksim::DeliveredEvents()[0].event, kEdsPropertyEvent_PropertyDescChanged);
}

TEST_F(SdkProperties, ModeDialTurnedOnTheBodyOffersTheNewModeOnly)
{
    uint32_t mode = 1;
    // The dial sets the mode on this body, so its list holds only the current mode and the
    // program's write of another is refused.
    EXPECT_EQ(Write(kEdsPropID_AEMode, mode), kEdsErr_PropertyValueRefused);
    // A change made on the body is not held against the list. It replaces the list, which
    // afterwards holds just the new mode.
    ASSERT_TRUE(sdksim::SetValue(m_name, kEdsPropID_AEMode, 4));
    EXPECT_EQ(sdksim::AllowedValues(m_name, kEdsPropID_AEMode), (std::vector<int32_t>{4}));
    ASSERT_EQ(ReadUInt32(kEdsPropID_AEMode, mode), kEdsErr_OK);
    EXPECT_EQ(mode, 4u);
}

TEST_F(SdkProperties, WhiteBalanceShiftIsATwoElementArray)
{
    int32_t shift[2] = {3, -2};
    ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_WhiteBalanceShift, 0, sizeof shift, shift), kEdsErr_OK);
    int32_t back[2] = {};
    ASSERT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_WhiteBalanceShift, 0, sizeof back, back), kEdsErr_OK);
    EXPECT_EQ(back[0], 3);
    EXPECT_EQ(back[1], -2);
    // Half the array is refused, so one axis cannot be written without the other.
    EXPECT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_WhiteBalanceShift, 0, 4, shift), kEdsErr_BufferSizeInvalid);
}

// Both limits are included: 9 and -9 are taken, 10 and -10 refused on either axis. When one
// element is out of range the pair is refused whole, so the other element must not change either.
TEST_F(SdkProperties, WhiteBalanceShiftTakesNineStepsToEachSideOnly)
{
    const int32_t kept[2] = {2, -3};
    ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_WhiteBalanceShift, 0, sizeof kept, kept), kEdsErr_OK);
    struct Case { int32_t amberBlue; int32_t greenMagenta; EdsError expected; };
    const Case cases[] = {
        {9, 9, kEdsErr_OK},       {-9, -9, kEdsErr_OK},     {0, 0, kEdsErr_OK},
        {10, 0, kEdsErr_PropertyValueRefused},  {-10, 0, kEdsErr_PropertyValueRefused},
        {0, 10, kEdsErr_PropertyValueRefused},  {0, -10, kEdsErr_PropertyValueRefused},
        {-10, 10, kEdsErr_PropertyValueRefused},
    };
    for (const Case& c : cases) {
        // Read anew for each case because accepted cases move the value. The refused ones follow
        // {0, 0}, so a shift cut down to 9 instead of being refused would show.
        int32_t before[2] = {};
        ASSERT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_WhiteBalanceShift, 0, sizeof before, before), kEdsErr_OK);
        int32_t shift[2] = {c.amberBlue, c.greenMagenta};
        EXPECT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_WhiteBalanceShift, 0, sizeof shift, shift), c.expected)
            << c.amberBlue << ", " << c.greenMagenta;
        int32_t after[2] = {};
        ASSERT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_WhiteBalanceShift, 0, sizeof after, after), kEdsErr_OK);
        const bool taken = c.expected == kEdsErr_OK;
        EXPECT_EQ(after[0], taken ? c.amberBlue : before[0]) << c.amberBlue << ", " << c.greenMagenta;
        EXPECT_EQ(after[1], taken ? c.greenMagenta : before[1]) << c.amberBlue << ", " << c.greenMagenta;
    }
}

TEST_F(SdkProperties, SevenDButtonAssignmentIsAnArrayThatAFourByteReadCannotTake)
{
    Open("Canon EOS 7D");
    // Block 7, entry 12, which makes 1804. It is the one entry here that holds several values.
    const EdsInt32 buttons = 7 * 256 + 12;
    uint32_t value;
    EXPECT_EQ(ReadUInt32(kEdsPropID_CFn, value, buttons), kEdsErr_BufferSizeInvalid);
    EdsDataType type;
    EdsUInt32 size;
    ASSERT_EQ(EdsGetPropertySize(m_camera, kEdsPropID_CFn, buttons, &type, &size), kEdsErr_OK);
    // The type alone does not tell an array from a single value, as both report UInt32; only the
    // size does, so a reader has to ask for it first.
    EXPECT_EQ(type, kEdsDataType_UInt32);
    // Sixteen bytes are four elements, which the index 3 below relies on.
    ASSERT_GE(size, 16u);
    std::vector<uint32_t> elements(size / 4);
    ASSERT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_CFn, buttons, size, elements.data()), kEdsErr_OK);
    EXPECT_EQ(elements[1], 0u);
    EXPECT_EQ(elements[3], 0u);
    // Block entries around it read as single values.
    EXPECT_EQ(ReadUInt32(kEdsPropID_CFn, value, 7 * 256 + 11), kEdsErr_OK);
    EXPECT_EQ(ReadUInt32(kEdsPropID_CFn, value, 6 * 256 + 15), kEdsErr_OK);
}

// This body counts its functions from 1 to 18 without blocks. The block form 0x101, which the 5D
// Mark II answers, is therefore just the number 257 here and unavailable. The live-view output
// property is missing altogether.
TEST_F(SdkProperties, OlderBodiesNumberTheirCustomFunctions)
{
    Open("Canon EOS 20D");
    uint32_t value;
    for (EdsInt32 number = 1; number <= 18; ++number)
        EXPECT_EQ(ReadUInt32(kEdsPropID_CFn, value, number), kEdsErr_OK) << number;
    EXPECT_EQ(ReadUInt32(kEdsPropID_CFn, value, 19), kEdsErr_PropertyUnavailable);
    EXPECT_EQ(ReadUInt32(kEdsPropID_CFn, value, 0x101), kEdsErr_PropertyUnavailable);
    EdsDataType type;
    EdsUInt32 size;
    EXPECT_EQ(EdsGetPropertySize(m_camera, kEdsPropID_Evf_OutputDevice, 0, &type, &size), kEdsErr_PropertyUnavailable);
}

TEST_F(SdkProperties, LiveViewImageCarriesZoomPositionAndHistogram)
{
    EdsStreamRef stream = nullptr;
    ASSERT_EQ(EdsCreateMemoryStream(1024, &stream), kEdsErr_OK);
    EdsEvfImageRef image = nullptr;
    ASSERT_EQ(EdsCreateEvfImageRef(stream, &image), kEdsErr_OK);
    uint32_t zoom = 0;
    // The image reference answers property reads in place of the camera, but it takes no writes,
    // as the refused zoom below shows.
    EXPECT_EQ(EdsGetPropertyData(image, kEdsPropID_Evf_Zoom, 0, 4, &zoom), kEdsErr_OK);
    EXPECT_EQ(zoom, 1u);
    EdsPoint position;
    EXPECT_EQ(EdsGetPropertyData(image, kEdsPropID_Evf_ZoomPosition, 0, 8, &position), kEdsErr_OK);
    // 1024 counters of 4 bytes make the 4096 bytes asked for.
    std::vector<uint32_t> histogram(1024);
    EXPECT_EQ(EdsGetPropertyData(image, kEdsPropID_Evf_Histogram, 0, 4096, histogram.data()), kEdsErr_OK);
    EXPECT_EQ(EdsSetPropertyData(image, kEdsPropID_Evf_Zoom, 0, 4, &zoom), kEdsErr_PropertyUnavailable);
    // The image holds its stream: both go only when both are released.
    EXPECT_EQ(EdsRelease(stream), kEdsErr_OK);
    // The null pointer probes whether the handle is still alive: a pointer error means the stream
    // was found, although the test has released it. Once the image is gone as well, the same
    // handle is reported invalid.
    EXPECT_EQ(EdsGetLength(stream, nullptr), kEdsErr_PointerInvalid);
    EXPECT_EQ(EdsRelease(image), kEdsErr_OK);
    EdsUInt64 length;
    EXPECT_EQ(EdsGetLength(stream, &length), kEdsErr_HandleInvalid);
}

}  // namespace
