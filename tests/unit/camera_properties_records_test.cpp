// varlen-test: sanitize
// Reads and writes of more than one 32-bit value (signed arrays, the time
// record, the picture-style description), the size checks of the 32-bit
// reads, and the 7D's button assignment held to 1 KB.
#include <gtest/gtest.h>

#include "support/CameraFixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Covers property transfers whose size matters: arrays, whole records, and 32-bit reads of values
// that are not 32 bits wide. Tests store raw bytes in the simulated body, call the camera's
// accessors and then check the output variables together with the logged SDK calls. The recurring
// rule is that size and type are checked before data moves, so a refused read leaves the caller's
// variable alone and logs no data read for it. Outputs are therefore preset to recognisable
// values, and the log is cleared just before the calls being counted.
class CameraRecords : public CameraOnStandInTest
{
protected:
    CCamera& Connect(const std::string& body) { return ConnectSettled(body); }

    // Matches on the property ID alone, so reads with any parameter or size are counted.
    static size_t DataReads(EdsPropertyID id) { return sdksim::CountCalls("EdsGetPropertyData", {id}); }
};

// Lays the values out one after another in the host's byte order, four bytes each, so two values
// give 8 bytes. The empty case skips memcpy because data() of an empty vector may be null.
std::vector<uint8_t> Words(const std::vector<int32_t>& words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    if (!words.empty())
        std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

}  // namespace

TEST_F(CameraRecords, ArrayIsReadOnlyWhenItFitsTheCallersCapacity)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_WhiteBalanceShift, Words({3, -2})));
    struct Case
    {
        const char* what;
        int capacity;
        bool read;
    };
    // Capacities are in bytes, not elements, and the stored pair needs 8. Seven bytes shows that
    // the limit is not rounded up, and -8 that a negative capacity is not taken for a huge
    // unsigned one.
    const Case cases[] = {
        {"exactly the size", 8, true},
        {"room to spare", 64, true},
        {"one element short", 4, false},
        {"one byte short", 7, false},
        {"no room", 0, false},
        {"negative capacity", -8, false},
    };
    for (const Case& c : cases)
    {
        sdksim::ClearCalls();
        // 99 marks the array as untouched; a refused read must leave it there.
        int32_t values[16] = {99, 99};
        // The size goes in as the capacity and comes back as the camera's size, so it has to be
        // set again for each case.
        int size = c.capacity;
        EXPECT_EQ(camera.GetProperty(kEdsPropID_WhiteBalanceShift, values, size), c.read) << c.what;
        EXPECT_EQ(size, 8) << c.what;  // the camera's size comes back either way
        EXPECT_EQ(DataReads(kEdsPropID_WhiteBalanceShift), c.read ? 1u : 0u) << c.what;
        if (c.read)
        {
            EXPECT_EQ(values[0], 3) << c.what;
            EXPECT_EQ(values[1], -2) << c.what;
        }
        else
        {
            EXPECT_EQ(values[0], 99) << c.what;
        }
    }
    // A null array has no room at all.
    int size = 8;
    // The 8 bytes would be enough, so the null pointer alone causes the refusal. The cast picks
    // the int32_t array overload.
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_WhiteBalanceShift, static_cast<int32_t*>(nullptr), size));
}

TEST_F(CameraRecords, ArrayReadRefusesOtherTypesAndFailedSizeQueries)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    int32_t values[4] = {7, 7, 7, 7};
    int size = sizeof values;
    // There is ample room here, 16 bytes for 4; the read is refused because of the type, yet the
    // size still comes back.
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_BatteryLevel, values, size));  // a single signed value
    EXPECT_EQ(size, 4);
    EXPECT_EQ(values[0], 7);

    // With the size query failing there is no camera size to report, so size keeps the capacity
    // passed in, unlike the refusal above.
    sdksim::FailRead(kEdsPropID_WhiteBalanceShift, kEdsErr_DeviceBusy);
    size = sizeof values;
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_WhiteBalanceShift, values, size));
    EXPECT_EQ(size, int(sizeof values));  // nothing reported, nothing changed
}

TEST_F(CameraRecords, ArrayWriteSendsTheGivenBytes)
{
    CCamera& camera = Connect("Canon EOS 40D");
    int32_t shift[2] = {-4, 5};
    // The length is in bytes: two 32-bit values are sent as 8, the number found in the log below.
    EXPECT_TRUE(camera.SetProperty(kEdsPropID_WhiteBalanceShift, shift, int(sizeof shift)));
    EXPECT_EQ(sdksim::Bytes(m_body, kEdsPropID_WhiteBalanceShift), Words({-4, 5}));
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_WhiteBalanceShift, 0, 8}), 1u);

    EXPECT_FALSE(camera.SetProperty(kEdsPropID_WhiteBalanceShift, shift, 4));  // the body wants both
    // Cleared after the short write, which the body itself turns down, so that the zero count
    // covers only the two calls below. Those must be stopped before the SDK is reached.
    sdksim::ClearCalls();
    EXPECT_FALSE(camera.SetProperty(kEdsPropID_WhiteBalanceShift, shift, -1));
    EXPECT_FALSE(camera.SetProperty(kEdsPropID_WhiteBalanceShift, nullptr, 8));
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
    EXPECT_EQ(sdksim::Bytes(m_body, kEdsPropID_WhiteBalanceShift), Words({-4, 5}));
}

TEST_F(CameraRecords, ThirtyTwoBitReadsRefuseAValueOfAnotherSize)
{
    // SaveTo is read as unsigned and WhiteBalance as signed below, so both 32-bit overloads meet
    // both wrong sizes.
    CCamera& camera = Connect("Canon EOS 40D");
    // Two bytes would fill half the variable; eight would overrun it.
    const std::vector<uint8_t> sizes[] = {{0x02, 0x00}, Words({2, 0})};
    for (const std::vector<uint8_t>& bytes : sizes)
    {
        ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_SaveTo, bytes));
        ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_WhiteBalance, bytes));
        sdksim::ClearCalls();
        uint32_t saveTo = 0xABCD;
        int32_t whiteBalance = -5;
        EXPECT_FALSE(camera.GetProperty(kEdsPropID_SaveTo, saveTo)) << bytes.size();
        EXPECT_FALSE(camera.GetProperty(kEdsPropID_WhiteBalance, whiteBalance)) << bytes.size();
        EXPECT_EQ(saveTo, 0xABCDu);
        EXPECT_EQ(whiteBalance, -5);
        // Zero data reads shows that the size is compared first, not after the bytes have already
        // been copied.
        EXPECT_EQ(sdksim::CountCalls("EdsGetPropertyData"), 0u);
    }
}

TEST_F(CameraRecords, ClockAndPictureStyleRecordsAreReadWhole)
{
    CCamera& camera = Connect("Canon EOS 7D");
    // The simulated time lies in 2010 and the record stored next in 2011, so the values checked
    // can only come from the record.
    sdksim::UseSimulatedClock(1267798920);  // 2010-03-05 14:22:00 UTC
    EdsTime set = {2011, 6, 7, 8, 9, 10, 0};
    // The record is copied as raw memory: seven 32-bit fields, 28 bytes, the size expected in the
    // read call below.
    ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_DateTime,
                                 std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&set),
                                                      reinterpret_cast<uint8_t*>(&set) + sizeof set)));
    sdksim::ClearCalls();
    EdsTime time = {};
    ASSERT_TRUE(camera.GetDateTime(time));
    EXPECT_EQ(time.year, 2011u);
    EXPECT_EQ(time.month, 6u);
    EXPECT_EQ(time.day, 7u);
    EXPECT_EQ(time.hour, 8u);
    EXPECT_EQ(time.minute, 9u);
    EXPECT_EQ(time.second, 10u);
    EXPECT_EQ(sdksim::CountCalls("EdsGetPropertyData", {kEdsPropID_DateTime, 0, 28}), 1u);

    // Six words, 24 bytes, in the order of the struct's fields. The first three and the last are
    // checked, so a shifted or shortened copy would show.
    ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_PictureStyleDesc, Words({1, 3, -2, 0, 4, 2})));
    EdsPictureStyleDesc desc = {};
    ASSERT_TRUE(camera.GetProperty(kEdsPropID_PictureStyleDesc, desc));
    EXPECT_EQ(desc.contrast, 1);
    EXPECT_EQ(desc.sharpness, 3);
    EXPECT_EQ(desc.saturation, -2);
    EXPECT_EQ(desc.toningEffect, 2);
    EXPECT_EQ(sdksim::CountCalls("EdsGetPropertyData", {kEdsPropID_PictureStyleDesc, 0, 24}), 1u);

    // A failed read leaves the records as they were.
    sdksim::FailRead(kEdsPropID_DateTime);
    sdksim::FailRead(kEdsPropID_PictureStyleDesc);
    // A different value in each field, so the first and last can each be seen to have survived.
    // The picture style is checked against the contrast of 1 left by the successful read above.
    EdsTime untouched = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(camera.GetDateTime(untouched));
    EXPECT_EQ(untouched.year, 1u);
    EXPECT_EQ(untouched.milliseconds, 7u);
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_PictureStyleDesc, desc));
    EXPECT_EQ(desc.contrast, 1);
}

TEST_F(CameraRecords, ButtonAssignmentLargerThanOneKilobyteIsNotRead)
{
    CCamera& camera = Connect("Canon EOS 7D");
    // The parameter is the block times 256 plus the entry: block 7, entry 12, or 1804.
    const EdsInt32 buttons = 7 * 256 + 12;
    // 256 elements of 4 bytes are exactly 1024 bytes, the largest size still read. Elements 1 and
    // 3 hold the two buttons.
    std::vector<int32_t> elements(256, 0);
    elements[1] = 1;  // "Metering start"
    elements[3] = 3;  // "FE lock"
    ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_CFn, Words(elements), buttons));
    camera.ReadCustomSettings();
    EXPECT_EQ(camera.m_buttonFunction1, "Metering start");
    EXPECT_EQ(camera.m_buttonFunction2, "FE lock");

    elements.push_back(0);  // 1028 bytes
    ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_CFn, Words(elements), buttons));
    sdksim::ClearCalls();
    // The names from the first reading must not linger: an assignment too large to read puts both
    // back to "N/A".
    camera.ReadCustomSettings();
    EXPECT_EQ(camera.m_buttonFunction1, "N/A");
    EXPECT_EQ(camera.m_buttonFunction2, "N/A");
    // Only the four-byte read that found it to be an array.
    EXPECT_EQ(sdksim::CountCalls("EdsGetPropertyData", {kEdsPropID_CFn, buttons}), 1u);
}

TEST_F(CameraRecords, WithoutACameraNothingIsSent)
{
    CCamera camera(nullptr, nullptr);
    sdksim::ClearCalls();
    int32_t values[2] = {};
    // Must still be the passed capacity afterwards, since no camera was there to report a size.
    int size = sizeof values;
    EdsTime time;
    EdsPictureStyleDesc desc;
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_WhiteBalanceShift, values, size));
    EXPECT_EQ(size, int(sizeof values));
    EXPECT_FALSE(camera.SetProperty(kEdsPropID_WhiteBalanceShift, values, size));
    EXPECT_FALSE(camera.GetDateTime(time));
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_PictureStyleDesc, desc));
    EXPECT_TRUE(sdksim::Calls().empty());
}
