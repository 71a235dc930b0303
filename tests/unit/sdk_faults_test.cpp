/*
 * Arms failures and refusals through sdksim, makes plain Eds calls on one opened 20D, and checks
 * the codes that come back, the objects left behind and the log of calls. A fault has to be armed
 * before the call it is meant for, and a limited one is used up by the calls it fails. The log is
 * emptied once the camera is open, so positions and counts in it refer to the test's own calls.
 * The last test arms nothing and shows what the body itself refuses.
 */
#include <gtest/gtest.h>

#include "support/StandInFixture.h"

#include <string>
#include <vector>

namespace {

class SdkFaults : public StandInTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open("Canon EOS 20D"));
        sdksim::ClearCalls();
    }
};

TEST_F(SdkFaults, CallFailsOnceNTimesOrAlways)
{
    struct Case { int times; std::vector<EdsError> results; };
    // Each row makes four calls in a row: with 3, the first three are busy and the fourth
    // succeeds, while 0 arms no failure and kAlways outlasts all four.
    const Case cases[] = {
        {1,              {kEdsErr_DeviceBusy, kEdsErr_OK, kEdsErr_OK, kEdsErr_OK}},
        {3,              {kEdsErr_DeviceBusy, kEdsErr_DeviceBusy, kEdsErr_DeviceBusy, kEdsErr_OK}},
        {sdksim::kAlways, {kEdsErr_DeviceBusy, kEdsErr_DeviceBusy, kEdsErr_DeviceBusy, kEdsErr_DeviceBusy}},
        {0,              {kEdsErr_OK, kEdsErr_OK, kEdsErr_OK, kEdsErr_OK}},
    };
    for (const Case& c : cases) {
        // Drops what the row before left armed; the kAlways failure would otherwise still be
        // pending when the row with 0 begins.
        sdksim::ClearFaults();
        sdksim::FailCall("EdsSendStatusCommand", kEdsErr_DeviceBusy, c.times);
        for (size_t i = 0; i < c.results.size(); ++i)
            EXPECT_EQ(EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UILock, 0), c.results[i])
                << "times " << c.times << ", call " << i;
    }
}

TEST_F(SdkFaults, FailureMatchesTheFirstArgument)
{
    // The last argument is compared with the first one after the object reference, here the
    // command. An unarmed 20D answers BulbStart with CommandUnavailable, so DeviceBusy shows that
    // the armed fault takes precedence over the body's own refusal.
    sdksim::FailCall("EdsSendCommand", kEdsErr_DeviceBusy, sdksim::kAlways, kEdsCameraCommand_BulbStart);
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_ExtendShutDownTimer, 0), kEdsErr_OK);
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_BulbStart, 0), kEdsErr_DeviceBusy);
    // Here the value compared is the child index 0, not the list.
    sdksim::FailCall("EdsGetChildAtIndex", kEdsErr_InternalError, 1, 0);
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
    EdsCameraRef camera = nullptr;
    EXPECT_EQ(EdsGetChildAtIndex(list, 0, &camera), kEdsErr_InternalError);
    EXPECT_EQ(camera, nullptr);
    EdsRelease(list);
}

TEST_F(SdkFaults, FailedReleaseKeepsTheObject)
{
    EdsStreamRef stream = nullptr;
    ASSERT_EQ(EdsCreateMemoryStream(8, &stream), kEdsErr_OK);
    sdksim::FailCall("EdsRelease", kEdsErr_InternalError, 1);
    EXPECT_EQ(EdsRelease(stream), kEdsErr_InternalError);
    // Starts at 1 so that the 0 expected below must have been written by the call, which also
    // proves the stream outlived the failed release.
    EdsUInt64 length = 1;
    EXPECT_EQ(EdsGetLength(stream, &length), kEdsErr_OK);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(EdsRelease(stream), kEdsErr_OK);
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
}

TEST_F(SdkFaults, LogRecordsEveryCallWithArgumentsAndResult)
{
    // Refuses one write only, so of the two identical writes below the first fails and the second
    // goes through, as entries 0 and 1 of the log.
    sdksim::RefuseWrite(kEdsPropID_SaveTo, kEdsErr_PropertyValueRefused, 1);
    uint32_t saveTo = kEdsSaveTo_Both;
    EdsSetPropertyData(m_camera, kEdsPropID_SaveTo, 0, 4, &saveTo);
    EdsSetPropertyData(m_camera, kEdsPropID_SaveTo, 0, 4, &saveTo);
    EdsCapacity capacity = {0x7FFFFFFF, 4096, 1};
    EdsSetCapacity(m_camera, capacity);
    EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UILock, 0);
    EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UIUnLock, 0);

    std::vector<sdksim::LoggedCall> calls = sdksim::Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].call, "EdsSetPropertyData");
    // The object is kept apart from the arguments, and the data pointer is logged as the value it
    // points to. A structure is spread into its fields, as the capacity in entry 2 shows.
    EXPECT_EQ(calls[0].args, (std::vector<int64_t>{kEdsPropID_SaveTo, 0, 4, kEdsSaveTo_Both}));
    EXPECT_EQ(calls[0].result, kEdsErr_PropertyValueRefused);
    EXPECT_EQ(calls[1].result, kEdsErr_OK);
    EXPECT_EQ(calls[2].args, (std::vector<int64_t>{0x7FFFFFFF, 4096, 1}));
    EXPECT_NE(calls[0].object, 0u);
    EXPECT_EQ(calls[0].object, calls[4].object);
    EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UILock}), 1u);
    EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UIUnLock}), 1u);
    EXPECT_NE(calls[0].Text().find("EdsSetPropertyData(#"), std::string::npos);
    EXPECT_NE(calls[0].Text().find("= 0x72"), std::string::npos);
    EXPECT_TRUE(sdksim::Status("Canon EOS 20D").capacitySet);
    EXPECT_EQ(sdksim::Status("Canon EOS 20D").uiLockDepth, 0);
}

TEST_F(SdkFaults, CommandsTheBodyDoesNotKnowAreRefused)
{
    EXPECT_EQ(EdsSendCommand(m_camera, 0x999, 0), kEdsErr_CommandUnavailable);
    // No live view on a 20D: no bulb start, lens drive or shutter-button command.
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_BulbStart, 0), kEdsErr_CommandUnavailable);
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Near1),
              kEdsErr_CommandUnavailable);
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely),
              kEdsErr_CommandUnavailable);
    EXPECT_EQ(EdsSendStatusCommand(m_camera, 7, 0), kEdsErr_CommandUnavailable);
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_ExtendShutDownTimer, 0), kEdsErr_OK);
    // Exactly one: the refused commands before it did not count as extensions.
    EXPECT_EQ(sdksim::Status("Canon EOS 20D").shutDownTimerExtensions, 1);
}

}  // namespace
