// varlen-test: sanitize
// The camera operations the settings panel relies on, against the simulated
// bodies: allowed-value descriptions, the image-quality coding both ways and
// the panel's 32-bit reads.
#include <gtest/gtest.h>

#include "mainwindow/SettingsPanelChoices.h"
#include "mainwindow/SettingsPanelRules.h"
#include "support/CameraFixture.h"

#include <wx/event.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Drops whatever the camera posts: these tests look at the camera only.
class DiscardingSink : public wxEvtHandler
{
public:
    // A queued event belongs to the handler that receives it, so dropping one means deleting it.
    void QueueEvent(wxEvent* event) override { delete event; }
};

class SettingsPanelCamera : public CameraOnStandInTest
{
protected:
    CCamera& Connect(const std::string& product) { return ConnectTo(product, &m_sink); }

    // Reads the value from the simulated body directly, past CCamera, so a mistake in writing
    // cannot be hidden by the same mistake in reading.
    uint32_t BodyValue(EdsPropertyID id)
    {
        uint32_t value = 0;
        EXPECT_TRUE(sdksim::Value(m_body, id, value));
        return value;
    }

    DiscardingSink m_sink;
};

}  // namespace

TEST_F(SettingsPanelCamera, ImageQualityIsCodedForTheBodysProtocol)
{
    struct Case
    {
        const char* product;
        uint32_t code;      // SizeQualityCode
        uint32_t written;   // the camera's own coding
    };
    // The low 16 bits of a code are the quality and the high 16 the size: 0x20004 is quality 4,
    // size 2. On the 5D Mark II that is written 0x02640000, with the size in the top byte and 0x64
    // for quality 4. The 20D writes 0x24 for the same quality, as its rows show.
    const Case cases[] = {
        {"Canon EOS 5D Mark II", 0x1000304, 0x00640113},
        {"Canon EOS 5D Mark II", 0x3, 0x00130000},
        {"Canon EOS 5D Mark II", 0x20004, 0x02640000},
        {"Canon EOS 5D Mark II", 0x10002, 0x01120000},
        {"Canon EOS 20D", 0x1000304, 0x00240113},
        {"Canon EOS 20D", 0x4, 0x00240000},
        {"Canon EOS 20D", 0x20003, 0x02130000},
    };
    for (const Case& c : cases)
    {
        CCamera& camera = Connect(c.product);
        ASSERT_TRUE(camera.SetImageFormatAttribute(c.code & 0xFFFF, c.code >> 16)) << c.product << std::hex << c.code;
        EXPECT_EQ(BodyValue(kEdsPropID_ImageQuality), c.written) << c.product << " 0x" << std::hex << c.code;
        // Starting values that match no case, so a read that reports success without filling them
        // is noticed.
        uint32_t quality = 0xDEAD;
        uint32_t size = 0xBEEF;
        ASSERT_TRUE(camera.GetImageFormatAttribute(quality, size));
        EXPECT_EQ(SizeQualityCode(quality, size), c.code) << c.product << " 0x" << std::hex << c.code;
        // Takes the fixture down and sets it up again, so that the next case connects to a fresh
        // body and not to one holding the last quality.
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsPanelCamera, OlderProfessionalBodiesReadEveryJpegAsFine)
{
    CCamera& camera = Connect("Canon EOS-1D Mark II");
    // Large JPEG, normal compression, as the body reports it.
    ASSERT_TRUE(sdksim::SetValue(m_body, kEdsPropID_ImageQuality, 0x00120000));
    uint32_t quality = 0;
    uint32_t size = 0;
    ASSERT_TRUE(camera.GetImageFormatAttribute(quality, size));
    // On the 5D Mark II the same 0x12 stands for quality 2, as in 0x01120000 above. This body must
    // give 3, the fine quality, whatever compression it reports.
    EXPECT_EQ(quality, 3u);
    EXPECT_EQ(size, 0u);
}

TEST_F(SettingsPanelCamera, FailedQualityReadLeavesTheWordsAlone)
{
    CCamera& camera = Connect("Canon EOS 20D");
    sdksim::FailRead(kEdsPropID_ImageQuality);
    // Arbitrary but distinct values, so that overwriting or swapping either word would show.
    uint32_t quality = 7;
    uint32_t size = 9;
    EXPECT_FALSE(camera.GetImageFormatAttribute(quality, size));
    EXPECT_EQ(quality, 7u);
    EXPECT_EQ(size, 9u);
}

TEST_F(SettingsPanelCamera, DescriptionListsTheBodysAllowedValues)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    ASSERT_TRUE(sdksim::SetAllowedValues(m_body, kEdsPropID_ISOSpeed, {0x48, 0x50, 0x58}));
    EdsPropertyDesc desc;
    std::memset(&desc, 0, sizeof desc);
    ASSERT_TRUE(camera.GetPropertyDesc(kEdsPropID_ISOSpeed, desc));
    // The three values set on the body come back in their order, without the unused rest of the
    // fixed-size description.
    EXPECT_EQ(DescribedValues(desc), (std::vector<uint32_t>{0x48, 0x50, 0x58}));

    sdksim::FailCall("EdsGetPropertyDesc", kEdsErr_PropertyUnavailable);
    EXPECT_FALSE(camera.GetPropertyDesc(kEdsPropID_ISOSpeed, desc));
}

TEST_F(SettingsPanelCamera, NoCameraReferenceSendsNothing)
{
    CCamera camera(nullptr, &m_sink);
    EdsPropertyDesc desc;
    uint32_t quality = 0;
    uint32_t size = 0;
    // Cleared after the camera is made, so that the check at the end covers just the three
    // operations below.
    sdksim::ClearCalls();
    EXPECT_FALSE(camera.GetPropertyDesc(kEdsPropID_Tv, desc));
    EXPECT_FALSE(camera.GetImageFormatAttribute(quality, size));
    EXPECT_FALSE(camera.SetImageFormatAttribute(3, 0));
    EXPECT_TRUE(sdksim::Calls().empty());
}

TEST_F(SettingsPanelCamera, SettingsAreReadWhicheverTheir32BitType)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    struct Case
    {
        EdsPropertyID id;
        // The sign the caller asks for first, which need not be the body's own.
        ValueSign sign;
        uint32_t expected;
    };
    // White balance is signed on the body, picture style and drive unsigned:
    // each is read back whatever the panel asks for first.
    const Case cases[] = {
        {kEdsPropID_WhiteBalance, ValueSign::Signed, 0},
        {kEdsPropID_WhiteBalance, ValueSign::Unsigned, 0},
        {kEdsPropID_PictureStyle, ValueSign::Signed, 0x81},
        {kEdsPropID_DriveMode, ValueSign::Signed, 0},
        {kEdsPropID_Tv, ValueSign::Unsigned, 0x68},
    };
    for (const Case& c : cases)
    {
        // All bits are set at the start because several expected values are 0, which a zeroed
        // variable would match without any read.
        uint32_t value = 0xFFFFFFFF;
        EXPECT_TRUE(ReadSetting(camera, c.id, value, c.sign)) << std::hex << c.id;
        EXPECT_EQ(value, c.expected) << std::hex << c.id;
    }
    sdksim::FailRead(kEdsPropID_Tv);
    uint32_t value = 5;
    // When the read fails, the caller's value has to stay at 5 rather than become 0 or something
    // half read.
    EXPECT_FALSE(ReadSetting(camera, kEdsPropID_Tv, value));
    EXPECT_EQ(value, 5u);
}
