// varlen-test: sanitize
// Shots that end without a picture: each capture-error code and what the
// window does about it, the camera shutting down in the middle of a shot,
// and a shot command the camera refuses.
#include "gui/shot_workflow_fixture.h"

#include <wx/button.h>

#include <functional>

namespace {

// Starts shots and has them fail through a capture-error event, a camera shutdown or an error
// returned by the shot command, then checks the message, the status text and that nothing stays
// locked. The delay, an hour in milliseconds, keeps the picture from ending the shot before the
// injected event does. The usual order is delay, OpenOn, command, injected event, WaitForShotEnd
// and PumpEvents, with ExpectShotEnded as the common final check. The last test goes further and
// changes the camera's state from inside an open message box.
constexpr int64_t kNoPictureDuringTheTest = 3600 * 1000;

}  // namespace

class ShotErrorsTest : public ShotWorkflowTest
{
};

TEST_F(ShotErrorsTest, EachCaptureErrorCodesReaction)
{
    struct Case
    {
        const char* body;
        uint32_t code;
        const char* message;  // "" for none
        const char* status;
    };
    // Code 1 depends on the body: the 20D, 5D and 5D Mark II report it as a focus failure without
    // a box, while the 40D shows a hardware error. Such messages print the code as eight hex
    // digits, so 0xA102 becomes 0x0000a102.
    const Case cases[] = {
        {"Canon EOS 40D",        0x8D01, "",                      "AF unable to lock"},
        {"Canon EOS 40D",        0x8D06, "Error: no CF card",     "Error taking picture"},
        {"Canon EOS 40D",        0x2A,   "Error: CF card full",   "Error taking picture"},
        {"Canon EOS 40D",        0x8D,   "",                      "Error taking picture"},
        {"Canon EOS 40D",        2,      "",                      "Error taking picture"},
        {"Canon EOS 20D",        1,      "",                      "AF unable to lock"},
        {"Canon EOS 5D",         1,      "",                      "AF unable to lock"},
        {"Canon EOS 5D Mark II", 1,      "",                      "AF unable to lock"},
        {"Canon EOS 40D",        1,      "H/W Error: 0x00000001", "Error taking picture"},
        {"Canon EOS 20D",        0x87,   "H/W Error: 0x00000087", "Error taking picture"},
        {"Canon EOS 20D",        0xA102, "H/W Error: 0x0000a102", "Error taking picture"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.body << " code 0x" << std::hex << c.code);
        ResetCamera();
        sdksim::SetShotDelay(kNoPictureDuringTheTest);
        OpenOn(c.body);
        // A bracketing series and a photobooth sequence under way stop too.
        m_window->m_autoBracketShot = 2;
        m_window->m_photoboothShotsRemaining = 2;
        Release();
        ASSERT_TRUE(m_window->m_shotInProgress);

        sdksim::CaptureError(c.body, c.code);
        ASSERT_TRUE(WaitForShotEnd());
        // Events still queued when the flag drops are handled first, so a late second box would be
        // counted below.
        PumpEvents();

        if (*c.message)
        {
            EXPECT_EQ(Messages(), std::vector<wxString>{c.message});
            ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
            EXPECT_EQ(m_boxes.Dialogs()[0].style & (wxOK | wxYES_NO | wxICON_ERROR), wxOK | wxICON_ERROR);
        }
        else
        {
            EXPECT_TRUE(m_boxes.Dialogs().empty());
        }
        EXPECT_EQ(Status(), c.status);
        // Both counters were set to 2 before the shot, so -1, the value for nothing under way, can
        // only come from the error's handling.
        EXPECT_EQ(m_window->m_autoBracketShot, -1);
        EXPECT_EQ(m_window->m_photoboothShotsRemaining, -1);
        ExpectShotEnded();
    }
}

TEST_F(ShotErrorsTest, BusyIsNoCaptureErrorAndLeavesTheShotInFlight)
{
    sdksim::SetShotDelay(kNoPictureDuringTheTest);
    OpenOn("Canon EOS 40D");
    Release();
    sdksim::CaptureError(m_body, kEdsErr_DeviceBusy);
    // The error event itself, handled; the shot's picture an hour away is
    // not waited for.
    ASSERT_TRUE(WaitUntil([] {
        for (const sdksim::DeliveredEvent& event : sdksim::DeliveredEvents())
            if (event.kind == sdksim::EventKind::State && event.event == kEdsStateEvent_CaptureError &&
                event.parameter == kEdsErr_DeviceBusy && event.handled)
                return true;
        return false;
    }));
    // Handling the event may have posted messages to the window; they are worked off before the
    // state is read.
    PumpEvents();
    EXPECT_TRUE(m_window->m_shotInProgress);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    EXPECT_EQ(Status(), "Taking picture...");
}

TEST_F(ShotErrorsTest, CaptureErrorAfterThePictureGivesBackNoSecondLockLevel)
{
    OpenOn("Canon EOS 20D");
    Release();
    ASSERT_TRUE(WaitForShotEnd());
    ASSERT_EQ(m_window->m_images.GetCount(), 1u);
    // The finished shot's own unlocks are dropped here, so the count below starts at the late
    // error.
    sdksim::ClearCalls();
    m_boxes.Clear();

    sdksim::CaptureError(m_body, 2);
    // The shot is already over, so WaitForShotEnd would return at once; the status text is what
    // shows that the error was handled.
    ASSERT_TRUE(WaitUntil([&] { return Status() == "Error taking picture"; }));
    // The picture already gave the level back. A second give-back would take the count below zero.
    EXPECT_EQ(m_window->m_cameraObject->m_lockCount, 0);
    // Only the extra unlock of every shot's end.
    EXPECT_EQ(UiUnlocks(), 1u);
    EXPECT_EQ(m_window->m_images.GetCount(), 1u);
    EXPECT_EQ(m_window->m_currentImage, 0);
}

TEST_F(ShotErrorsTest, CameraShutDownInTheMiddleOfAShot)
{
    for (bool preview : {false, true})
    {
        SCOPED_TRACE(preview ? "preview" : "release");
        ResetCamera();
        sdksim::SetShotDelay(kNoPictureDuringTheTest);
        OpenOn("Canon EOS 20D");
        // Read before the command, since a preview saves the selection and puts it back at its
        // end.
        const int selected = m_window->m_sizeQualityChoice->GetSelection();
        if (preview)
            PreviewShot();
        else
            Release();
        ASSERT_TRUE(m_window->m_shotInProgress);
        // The shot command must be out before the log is cleared, so that the calls counted later
        // come from the shutdown alone.
        ASSERT_TRUE(WaitUntil([&] { return ShotCommands() == 1; }));
        sdksim::ClearCalls();

        sdksim::ShutDown(m_body, 0);
        ASSERT_TRUE(WaitForShotEnd());
        PumpEvents();

        EXPECT_EQ(Messages(), std::vector<wxString>{"Camera shutdown: connection lost"});
        EXPECT_EQ(m_window->m_cameraObject, nullptr);
        EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
        // With the camera object gone, this checks only the window and its two shot buttons.
        ExpectShotEnded();
        if (preview)
        {
            // The saved item is selected again, but there is no camera to write to.
            EXPECT_EQ(m_window->m_sizeQualityChoice->GetSelection(), selected);
        }
        EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
        EXPECT_EQ(sdksim::UsesAfterRelease(), 0);
        EXPECT_EQ(sdksim::DoubleReleases(), 0);

        // The next command finds no camera and offers to reconnect.
        m_boxes.Clear();
        // The answer is queued first because the box opens and closes within the Release call.
        m_boxes.QueueAnswer(wxID_NO);
        Release();
        EXPECT_EQ(Messages(), std::vector<wxString>{"Camera is not connected.\nDo you wish to reconnect?"});
        EXPECT_FALSE(m_window->m_shotInProgress);
    }
}

TEST_F(ShotErrorsTest, RefusedShotCommandEndsTheShotWithItsMessage)
{
    struct Case
    {
        const char* body;
        bool preview;
        EdsUInt32 command;  // the command the body refuses
        EdsError code;
        const char* message;  // "" for none
    };
    // The refused command must be the one the body really uses: the 5D Mark II fires by a
    // shutter-button press, the others by take-picture. A busy error returned here ends the shot,
    // although the same code as a capture-error event does not.
    const Case cases[] = {
        {"Canon EOS 20D",        false, kEdsCameraCommand_TakePicture,        kEdsErr_DeviceBusy,         "H/W Error: 0x0000ad19"},
        {"Canon EOS 20D",        true,  kEdsCameraCommand_TakePicture,        kEdsErr_CommandUnavailable, "H/W Error: 0x00000080"},
        {"Canon EOS 5D Mark II", false, kEdsCameraCommand_PressShutterButton, kEdsErr_DeviceBusy,         "H/W Error: 0x0000ad19"},
        {"Canon EOS 40D",        false, kEdsCameraCommand_TakePicture,        kEdsErr_InternalError,      ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.body << (c.preview ? " preview" : " release") << " code 0x" << std::hex
                                        << c.code);
        ResetCamera();
        OpenOn(c.body);
        // A preview sends its picture to the computer only, so a refused one must also put the
        // save target back.
        const uint32_t saveTo = BodyValue(kEdsPropID_SaveTo);
        sdksim::FailCall("EdsSendCommand", c.code, 1, c.command);

        if (c.preview)
            PreviewShot();
        else
            Release();
        ASSERT_TRUE(WaitForShotEnd());
        PumpEvents();

        if (*c.message)
            EXPECT_EQ(Messages(), std::vector<wxString>{c.message});
        else
            EXPECT_TRUE(m_boxes.Dialogs().empty());
        EXPECT_EQ(Status(), "Error taking picture");
        EXPECT_EQ(m_window->m_images.GetCount(), 0u);
        EXPECT_EQ(BodyValue(kEdsPropID_SaveTo), saveTo);
        ExpectShotEnded();
        // No delay is set in this test, so a shot that went ahead in spite of the refusal would
        // show up in this count.
        EXPECT_EQ(sdksim::Status(c.body).shotsTaken, 0);
    }
}

// A message box runs a nested event loop: the camera may go, or come, while
// it is up. What the handler does afterwards finds the window as it is then.
TEST_F(ShotErrorsTest, EventsHandledInsideABoxFindTheWindowAsItIsNow)
{
    bool acted = false;
    // Captured by reference, so each block below can install its own action after the handler is
    // set.
    std::function<void()> insideTheBox;
    m_boxes.SetHandler([&](wxDialog*) {
        if (!acted)
        {
            // Set before the action runs, because the shutdown opens a box of its own. That nested
            // box calls this handler again and would otherwise send another shutdown.
            acted = true;
            insideTheBox();
        }
        return -1;
    });
    const auto cameraShutsDown = [&] { Send(WM_CAMERA_SHUTDOWN, 0); };

    {
        SCOPED_TRACE("capture-error box");
        sdksim::SetShotDelay(kNoPictureDuringTheTest);
        OpenOn("Canon EOS 40D");
        insideTheBox = cameraShutsDown;
        Release();
        sdksim::CaptureError(m_body, 0x2A);
        ASSERT_TRUE(WaitForShotEnd());
        PumpEvents();
        // The shutdown is sent while the card-full box is still up, so its message comes second.
        EXPECT_EQ(Messages(), (std::vector<wxString>{"Error: CF card full", "Camera shutdown: connection lost"}));
        EXPECT_EQ(m_window->m_cameraObject, nullptr);
        EXPECT_EQ(Status(), "Error taking picture");
        ExpectShotEnded();
    }
    {
        SCOPED_TRACE("reconnect question while the timer connects");
        ResetCamera();
        Open();
        ASSERT_EQ(m_window->m_cameraObject, nullptr);
        sdksim::AttachCamera("Canon EOS 20D");
        m_boxes.Clear();
        // Arms the handler again for this block's first box.
        acted = false;
        insideTheBox = [&] { m_window->Connect(); };
        m_boxes.QueueAnswer(wxID_YES);
        Release();
        EXPECT_EQ(Messages(), std::vector<wxString>{"Camera is not connected.\nDo you wish to reconnect?"});
        EXPECT_NE(m_window->m_cameraObject, nullptr);
        // The camera connected while the question was up, so the answer yes must not open a second
        // session on top of it. The command does not go on to a shot either.
        EXPECT_EQ(sdksim::CountCalls("EdsOpenSession"), 1u);
        EXPECT_FALSE(m_window->m_shotInProgress);
    }
    {
        SCOPED_TRACE("small-JPEG failure box");
        ResetCamera();
        OpenOn("Canon EOS 20D");
        m_window->m_useSmallJpegForPreviews = true;
        sdksim::RefuseWrite(kEdsPropID_ImageQuality);
        m_boxes.Clear();
        acted = false;
        // Starts at -1 so that a box that never ran its action cannot pass for a lock count of 0.
        int lockCountInTheBox = -1;
        insideTheBox = [&] {
            // Read before the shutdown is sent, as the camera object does not outlive it.
            lockCountInTheBox = m_window->m_cameraObject->m_lockCount;
            cameraShutsDown();
        };
        PreviewShot();
        // No wait is needed: the refused quality writes, the box and the end of the shot all
        // happen within the PreviewShot call.
        EXPECT_EQ(lockCountInTheBox, 0);  // given back before the box
        EXPECT_EQ(Messages(), (std::vector<wxString>{"Error selecting small, normal quality JPEG for preview",
                                                     "Camera shutdown: connection lost"}));
        EXPECT_EQ(m_window->m_cameraObject, nullptr);
        ExpectShotEnded();
    }
}
