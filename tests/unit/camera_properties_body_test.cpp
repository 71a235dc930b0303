// varlen-test: sanitize
// The owner name, the battery text and the shutter button, against the
// simulated camera's call log.
#include <gtest/gtest.h>

#include "support/CameraFixture.h"

#include <memory>
#include <string>

namespace {

// Drives the owner name, battery text and shutter button of a connected camera and checks both the
// returned result and what reached the simulated body. Tests connect a body first, then set a
// value or inject a fault, call the camera and read the call log or the body's stored property.
// The log is cleared before a counted step, because the counts are exact. Two of the tests end
// with a camera that has no device, where the calls must fail or answer "Unknown" and send
// nothing.
class CameraBody : public CameraOnStandInTest
{
protected:
    CCamera& Connect(const std::string& body) { return ConnectSettled(body); }
};

}  // namespace

TEST_F(CameraBody, OwnerNameIsSentAsAThirtyTwoByteAsciiField)
{
    struct Case
    {
        const char* what;
        wxString name;
        std::string written;
    };
    // The field holds 31 characters and a closing NUL. Each character outside ASCII becomes one
    // underscore, however many bytes it takes in UTF-8, and the cut comes after that: 30 letters
    // and two accented ones make 32 characters, of which 30 letters and one underscore remain. The
    // embedded NUL needs the explicit length 7, or wxString would already stop at "Ann".
    const Case cases[] = {
        {"plain", "Studio Varlen", "Studio Varlen"},
        {"empty", "", ""},
        {"31 characters", wxString(31, 'x'), std::string(31, 'x')},
        {"cut to 31", "Photographer with a very long name indeed", "Photographer with a very long n"},
        {"outside ASCII", wxString::FromUTF8("Jos\xC3\xA9 M\xC3\xBCller"), "Jos_ M_ller"},
        {"outside the BMP", wxString::FromUTF8("A\xF0\x9F\x93\xB7" "B"), "A_B"},
        {"ends at a NUL", wxString("Ann\0Bee", 7), "Ann"},
        {"cut after conversion", wxString::FromUTF8(std::string(30, 'y') + "\xC3\xA9\xC3\xA9"), std::string(30, 'y') + "_"},
    };
    CCamera& camera = Connect("Canon EOS 40D");
    for (const Case& c : cases)
    {
        sdksim::ClearCalls();
        EXPECT_TRUE(camera.Owner(c.name)) << c.what;
        // The size is 32 in every case, even for an empty name: the whole field is sent, not just
        // the text.
        EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_OwnerName, 0, 32}), 1u) << c.what;
        EXPECT_EQ(sdksim::Text(m_body, kEdsPropID_OwnerName), c.written) << c.what;
        // The name the camera now holds, as the next connection reads it.
        EXPECT_EQ(camera.m_ownerName, wxString::FromAscii(c.written.c_str())) << c.what;
    }
}

TEST_F(CameraBody, RefusedOwnerNameKeepsThePreviousName)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    // Remembered from the connection, so the check shows that the refused name was not stored on
    // the camera object either.
    const wxString before = camera.m_ownerName;
    sdksim::RefuseWrite(kEdsPropID_OwnerName, kEdsErr_DeviceBusy);
    EXPECT_FALSE(camera.Owner("Someone Else"));
    EXPECT_EQ(camera.m_ownerName, before);
    EXPECT_EQ(sdksim::Text(m_body, kEdsPropID_OwnerName), "Varlen Tester");
}

TEST_F(CameraBody, BatteryTexts)
{
    struct Case
    {
        int32_t level;
        const char* text;
    };
    // 0 to 100 are percentages and 0xFFFF is mains power; the neighbours 101, -1 and 0xFFFE pin
    // down the edges of both.
    const Case cases[] = {
        {75, "75%"}, {0, "0%"}, {100, "100%"}, {0xFFFF, "A/C power"}, {101, "Unknown"}, {-1, "Unknown"}, {0xFFFE, "Unknown"},
    };
    CCamera& camera = Connect("Canon EOS 7D");
    for (const Case& c : cases)
    {
        // The simulator takes unsigned values, so -1 is stored as 0xFFFFFFFF and has to be read
        // back as a signed number.
        ASSERT_TRUE(sdksim::SetValue(m_body, kEdsPropID_BatteryLevel, uint32_t(c.level)));
        EXPECT_EQ(camera.GetBatteryLevel(), c.text) << c.level;
    }
    // A failed read gives the same text as a value out of range; callers cannot tell the two
    // apart.
    sdksim::FailRead(kEdsPropID_BatteryLevel);
    EXPECT_EQ(camera.GetBatteryLevel(), "Unknown");

    CCamera none(nullptr, nullptr);
    sdksim::ClearCalls();
    EXPECT_EQ(none.GetBatteryLevel(), "Unknown");
    EXPECT_TRUE(sdksim::Calls().empty());
}

TEST_F(CameraBody, ShutterButtonLetGoUnlocksTheCamerasControls)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    struct Step
    {
        uint32_t state;
        bool unlocks;
    };
    // Only the Off state is followed by a UI unlock; the two pressed states must send none.
    const Step steps[] = {
        {kEdsShutterButton_Halfway, false},
        {kEdsShutterButton_Completely_NonAF, false},
        {kEdsShutterButton_Off, true},
    };
    for (const Step& step : steps)
    {
        sdksim::ClearCalls();
        EXPECT_TRUE(camera.Shutter(step.state)) << step.state;
        EXPECT_EQ(sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_PressShutterButton, step.state}), 1u);
        EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UIUnLock}),
                  step.unlocks ? 1u : 0u)
            << step.state;
    }

    // A refused release of the button still unlocks, and reports the refusal.
    sdksim::ClearCalls();
    // Fails the press-button command a single time and leaves status commands working. A repeated
    // attempt would succeed and turn the result true, so the check below also shows that the
    // release is not retried.
    sdksim::FailCall("EdsSendCommand", kEdsErr_DeviceBusy, 1, kEdsCameraCommand_PressShutterButton);
    EXPECT_FALSE(camera.Shutter(kEdsShutterButton_Off));
    EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UIUnLock}), 1u);

    // Without a device even the unlock that follows a release is left out.
    CCamera none(nullptr, nullptr);
    sdksim::ClearCalls();
    EXPECT_FALSE(none.Shutter(kEdsShutterButton_Off));
    EXPECT_FALSE(none.Owner("Nobody"));
    EXPECT_TRUE(sdksim::Calls().empty());
}
