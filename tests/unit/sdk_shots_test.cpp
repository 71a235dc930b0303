// varlen-test: tsan
#include <gtest/gtest.h>

#include "support/StandInFixture.h"

#include <string>
#include <vector>

namespace {

// Collects the names of the files the body offers for transfer.
EdsError CollectTransfers(EdsObjectEvent event, EdsBaseRef item, void* context)
{
    // The context is the fixture's m_files, passed in by Connect.
    auto* names = static_cast<std::vector<std::string>*>(context);
    EdsDirectoryItemInfo info;
    // The event is tested first, so other object events are not asked for file information.
    if (event == kEdsObjectEvent_DirItemRequestTransfer && EdsGetDirectoryItemInfo(item, &info) == kEdsErr_OK)
        names->push_back(info.szFileName);
    // Released whatever the event was and whether or not its information could be read; a return
    // before this line would leak the item.
    EdsRelease(item);
    return kEdsErr_OK;
}

class SdkShots : public StandInTest {
protected:
    void SetUp() override
    {
        FreshStandIn();
        UseTestClock();
    }

    // The body is attached by the test.
    void Connect(const std::string& productName)
    {
        // Kept so that a test can ask for the body's status without repeating its name.
        m_name = productName;
        ASSERT_NO_FATAL_FAILURE(OpenSavingToHost(CollectTransfers, &m_files));
    }
    EdsError Command(EdsCameraCommand command, EdsInt32 parameter = 0)
    {
        return EdsSendCommand(m_camera, command, parameter);
    }
    // Lets a second pass, so that a shot under way can finish, and then delivers its events. The
    // result is the list of all names collected so far, not just the new ones, so a later
    // comparison repeats the earlier names.
    std::vector<std::string> Files()
    {
        sdksim::AdvanceClock(1000);
        sdksim::DeliverEvents();
        return m_files;
    }

    // The handler holds this vector's address, so it must live as long as the connection does.
    std::vector<std::string> m_files;
};

TEST_F(SdkShots, FileCounterSurvivesReconnectionAndAdobeRgbNamesTheFilesWithAnUnderscore)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 40D"));
    Connect("Canon EOS 40D");
    ASSERT_EQ(Command(kEdsCameraCommand_TakePicture), kEdsErr_OK);
    EXPECT_EQ(Files(), (std::vector<std::string>{"IMG_0001.JPG"}));
    Disconnect();
    // Both values are changed on the body between the connections, as a photographer would do with
    // the cable off.
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 40D", kEdsPropID_ColorSpace, 2));
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 40D", kEdsPropID_ImageQuality, 0x00640000));   // RAW alone
    Connect("Canon EOS 40D");
    ASSERT_EQ(Command(kEdsCameraCommand_TakePicture), kEdsErr_OK);
    // The first name is from the earlier connection. The second shows the number going on to 0002,
    // the underscore taking the place of the I, and the extension for RAW alone.
    EXPECT_EQ(Files(), (std::vector<std::string>{"IMG_0001.JPG", "_MG_0002.CR2"}));
    EXPECT_EQ(sdksim::Status("Canon EOS 40D").fileCounter, 2);
}

TEST_F(SdkShots, ShutterButtonFullPressAndReleaseTakesThePicture)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    Connect("Canon EOS 5D Mark II");
    ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Halfway), kEdsErr_OK);
    ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off), kEdsErr_OK);
    // Pressing halfway and letting go takes nothing.
    EXPECT_TRUE(Files().empty());
    ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely_NonAF), kEdsErr_OK);
    // A full press that is still held takes nothing either; the picture comes when the button is
    // let go.
    EXPECT_TRUE(Files().empty());
    ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off), kEdsErr_OK);
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(Command(kEdsCameraCommand_PressShutterButton, 2), kEdsErr_ParameterInvalid);
}

// The on-screen shutter lets a full press come back to halfway while the
// mouse stays on it: that, like letting go, fires the body, once.
TEST_F(SdkShots, ComingUpFromAFullPressTakesOnePictureWhereverTheButtonStops)
{
    const EdsInt32 ways[] = {kEdsShutterButton_Off, kEdsShutterButton_Halfway, kEdsShutterButton_Halfway_NonAF};
    for (EdsInt32 comeUpTo : ways)
    {
        SCOPED_TRACE(comeUpTo);
        FreshStandIn();
        UseTestClock();
        m_files.clear();
        ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
        Connect("Canon EOS 5D Mark II");
        ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Halfway), kEdsErr_OK);
        ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely), kEdsErr_OK);
        EXPECT_TRUE(Files().empty());
        ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, comeUpTo), kEdsErr_OK);
        EXPECT_EQ(Files().size(), 1u);
        // Half-press again and let go: no press, no second picture.
        ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Halfway), kEdsErr_OK);
        ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off), kEdsErr_OK);
        // Still one in total, since the list keeps growing: the half-press after the shot added
        // nothing.
        EXPECT_EQ(Files().size(), 1u);
        Disconnect();
    }
}

TEST_F(SdkShots, BulbByShutterButtonOnTheNewerBodies)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 7D", kEdsPropID_Tv, 0x0C));
    Connect("Canon EOS 7D");
    // With this Tv value a full press starts an exposure that lasts until the button comes up.
    ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely), kEdsErr_OK);
    sdksim::AdvanceClock(2500);
    EXPECT_TRUE(sdksim::Status(m_name).bulbExposing);
    // A second picture is refused while the exposure runs.
    EXPECT_EQ(Command(kEdsCameraCommand_TakePicture), kEdsErr_DeviceBusy);
    ASSERT_EQ(Command(kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off), kEdsErr_OK);
    EXPECT_FALSE(sdksim::Status(m_name).bulbExposing);
    EXPECT_EQ(Files(), (std::vector<std::string>{"IMG_0001.CR2", "IMG_0001.JPG"}));
    // The exposure lasted 2500 ms and is reported once for each full second, at 1 s and 2 s, which
    // makes two events. The comparison in the loop adds 1 for a match and 0 otherwise.
    size_t ticks = 0;
    for (const sdksim::DeliveredEvent& event : sdksim::DeliveredEvents())
        ticks += event.event == kEdsStateEvent_BulbExposureTime;
    EXPECT_EQ(ticks, 2u);
}

TEST_F(SdkShots, PhotographersOwnShotAndTheFilesBytesFromThePictureMaker)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 20D"));
    std::vector<sdksim::ShotFile> made;
    // The maker is asked for the bytes of each file and is told about the shot. Keeping what it
    // was told lets the test check those facts below.
    sdksim::SetPictureMaker([&](const sdksim::ShotFile& file) {
        made.push_back(file);
        return std::vector<uint8_t>(1000, 0x42);
    });
    Connect("Canon EOS 20D");
    // The shot is taken on the body without any command from the computer, yet its file must be
    // offered for transfer in the same way.
    ASSERT_TRUE(sdksim::ShootOnBody(m_name));
    EXPECT_EQ(Files(), (std::vector<std::string>{"IMG_0001.JPG"}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].productName, "Canon EOS 20D");
    EXPECT_EQ(made[0].width, 3504);
    EXPECT_EQ(made[0].iso, 0x48u);
    EXPECT_EQ(made[0].clock.year, 2010u);
    EXPECT_FALSE(made[0].raw);
}

TEST_F(SdkShots, LensDriveAndLiveViewAutofocusNeedLiveViewOnTheComputer)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 50D"));
    Connect("Canon EOS 50D");
    EXPECT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Near2), kEdsErr_CommandUnavailable);
    // Live view has to be switched on and also sent to the computer before the lens can be driven.
    // Each value is passed as 4 bytes.
    uint32_t mode = 1, output = kEdsEvfOutputDevice_PC;
    ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_Evf_Mode, 0, 4, &mode), kEdsErr_OK);
    ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_Evf_OutputDevice, 0, 4, &output), kEdsErr_OK);
    EXPECT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Near2), kEdsErr_OK);
    EXPECT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Far1), kEdsErr_OK);
    EXPECT_EQ(Command(kEdsCameraCommand_DriveLensEvf, 4), kEdsErr_ParameterInvalid);
    // This is what the accepted Near2 and Far1 drives add up to. Neither the drive refused before
    // live view nor the one refused for its parameter may show in it.
    EXPECT_EQ(sdksim::Status(m_name).lensFocusPosition, -4);
    // Parameter 1 starts the autofocus and 0 stops it.
    EXPECT_EQ(Command(kEdsCameraCommand_DoEvfAf, 1), kEdsErr_OK);
    EXPECT_TRUE(sdksim::Status(m_name).evfAfRunning);
    EXPECT_EQ(Command(kEdsCameraCommand_DoEvfAf, 0), kEdsErr_OK);
    EXPECT_FALSE(sdksim::Status(m_name).evfAfRunning);
}

}  // namespace
