// The checks of the release and preview commands, in their order: a shot
// in flight, no camera, a download, bulb and mirror lock-up per body, the
// camera's UI lock. A refusal leaves the shot state as it was.
#include "gui/shot_workflow_fixture.h"

#include "mainwindow/SettingsPanelChoices.h"

#include <wx/button.h>

#include <functional>

namespace {

// Calls the window's release and preview handlers on a simulated body and checks what stops each
// one, which box it shows and what state it leaves. Each test loops over both commands, and Fire
// turns the enum value into the matching fixture call. OpenOn attaches the body, prepares it,
// connects the window and then clears the boxes and the call log, so later counts belong to the
// command under test. ExpectNoShot is the shared end check for a command that started nothing.
enum class ShotCommand
{
    Release,
    Preview
};

const ShotCommand kBothCommands[] = {ShotCommand::Release, ShotCommand::Preview};

const char* Name(ShotCommand command)
{
    return command == ShotCommand::Release ? "release" : "preview";
}

// The block number sits in the high byte and the entry in the low byte: 6 * 256 + 15 is 1551, or
// 0x060F.
constexpr EdsInt32 kLiveViewMirrorLockup = 6 * 256 + 15;  // custom-function block 6, entry 15
constexpr EdsInt32 kOlderMirrorLockup = 12;               // custom function 12

}  // namespace

class ShotChecksTest : public ShotWorkflowTest
{
protected:
    // The handlers are called directly, not through a button click, so a disabled button or window
    // does not keep the command from reaching its own checks.
    void Fire(ShotCommand command)
    {
        if (command == ShotCommand::Release)
            Release();
        else
            PreviewShot();
    }

    // Nothing of a shot started: no lock, no command, the window usable.
    void ExpectNoShot()
    {
        EXPECT_FALSE(m_window->m_shotInProgress);
        EXPECT_FALSE(m_window->m_previewShot);
        EXPECT_EQ(ShotCommands(), 0u);
        EXPECT_TRUE(m_window->IsEnabled());
        // The no-camera cases come here both with and without a camera object, so the lock level
        // is read only if there is one.
        if (m_window->m_cameraObject)
        {
            EXPECT_EQ(m_window->m_cameraObject->m_lockCount, 0);
        }
    }
};

TEST_F(ShotChecksTest, NoCameraOffersToReconnectAndTakesNoPicture)
{
    struct Case
    {
        const char* what;
        int answer;
        // The body is attached only after the window has opened without one, so a connection can
        // come only from the reconnect answer.
        bool attachBeforeAnswer;
        std::vector<wxString> messages;
        bool connected;
    };
    const wxString question = "Camera is not connected.\nDo you wish to reconnect?";
    const Case cases[] = {
        {"answer no", wxID_NO, true, {question}, false},
        {"yes, nothing attached", wxID_YES, false, {question, "Unable to connect to camera"}, false},
        {"yes, camera attached", wxID_YES, true, {question}, true},
    };
    for (ShotCommand command : kBothCommands)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(Name(command)) + ": " + c.what);
            ResetCamera();
            Open();
            ASSERT_EQ(m_window->m_cameraObject, nullptr);
            if (c.attachBeforeAnswer)
                sdksim::AttachCamera("Canon EOS 20D");
            m_boxes.Clear();
            sdksim::ClearCalls();
            m_boxes.QueueAnswer(c.answer);

            Fire(command);

            EXPECT_EQ(Messages(), c.messages);
            ASSERT_FALSE(m_boxes.Dialogs().empty());
            // Both bits must be set; other style bits are ignored.
            EXPECT_EQ(m_boxes.Dialogs()[0].style & (wxYES_NO | wxICON_ERROR), wxYES_NO | wxICON_ERROR);
            if (c.messages.size() > 1)
            {
                EXPECT_EQ(m_boxes.Dialogs()[1].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
            }
            EXPECT_EQ(m_window->m_cameraObject != nullptr, c.connected);
            // A body is attached in this row too, so staying unconnected is not enough: the answer
            // no must not even ask the SDK for its camera list.
            if (c.answer == wxID_NO)
            {
                EXPECT_EQ(sdksim::CountCalls("EdsGetCameraList"), 0u);
            }
            // This also holds for the row that connects: a successful reconnect does not go on to
            // take the picture.
            ExpectNoShot();
        }
    }
}

TEST_F(ShotChecksTest, DownloadInProgressDoesNothingAndSaysNothing)
{
    OpenOn("Canon EOS 20D");
    // The flag is set by hand and no transfer runs. It stays set for both commands, as neither may
    // clear it.
    m_window->m_cameraObject->Downloading(true);
    for (ShotCommand command : kBothCommands)
    {
        SCOPED_TRACE(Name(command));
        Fire(command);
        EXPECT_TRUE(m_boxes.Dialogs().empty());
        EXPECT_EQ(UiLocks(), 0u);
        ExpectNoShot();
    }
    m_window->m_cameraObject->Downloading(false);
}

TEST_F(ShotChecksTest, BulbAndMirrorLockupPerBody)
{
    struct Case
    {
        const char* body;
        std::function<void(const char*)> prepare;
        const char* message;  // "" when the shot goes on
    };
    // The outer lambda has returned by the time a case runs, so the parameter is captured by
    // value. A failing ASSERT leaves only the inner lambda, not the test.
    const auto mirrorLockup = [](EdsInt32 parameter) {
        return [parameter](const char* body) { ASSERT_TRUE(sdksim::SetValue(body, kEdsPropID_CFn, 1, parameter)); };
    };
    const auto bulbTv = [](const char* body) {
        ASSERT_TRUE(sdksim::SetValue(body, kEdsPropID_AEMode, 3));  // manual
        ASSERT_TRUE(sdksim::SetValue(body, kEdsPropID_Tv, 0x0C));
    };
    const char* const shutterButton =
        "Mirror lock up can only be used by pressing the 'Shutter Release' button at the\nbottom of the main window "
        "or by releasing the shutter from the camera";
    const char* const fromCamera = "Mirror lock up can only be used if the\nshutter is released from the camera";
    // The outcome depends on the body as well as the setting: the same lock-up entry stops the 40D
    // and lets the 500D fire, and the older function stops the 20D but not the 10D.
    const Case cases[] = {
        {"Canon EOS 5D Mark II", mirrorLockup(kLiveViewMirrorLockup), shutterButton},
        {"Canon EOS 40D", mirrorLockup(kLiveViewMirrorLockup), fromCamera},
        {"Canon EOS 20D", mirrorLockup(kOlderMirrorLockup), fromCamera},
        {"Canon EOS 500D", mirrorLockup(kLiveViewMirrorLockup), ""},
        {"Canon EOS 10D", mirrorLockup(kOlderMirrorLockup), ""},
        {"Canon EOS 20D", bulbTv, "Bulb mode is only available when using the camera's shutter release"},
    };
    for (ShotCommand command : kBothCommands)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(Name(command)) + " on " + c.body + ": " + c.message);
            ResetCamera();
            // The preparation runs between attaching the body and opening the window, so the
            // setting is already there when the window connects.
            OpenOn(c.body, [&] { c.prepare(c.body); });

            Fire(command);

            if (*c.message)
            {
                EXPECT_EQ(Messages(), std::vector<wxString>{c.message});
                ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
                // The mask also names the bits that must be absent: the box has OK alone, with no
                // yes/no buttons and no error icon.
                EXPECT_EQ(m_boxes.Dialogs()[0].style & (wxOK | wxYES_NO | wxICON_ERROR), wxOK);
                // These refusals come before the UI lock is even tried, so there is nothing to
                // give back.
                EXPECT_EQ(UiLocks(), 0u);
                ExpectNoShot();
            }
            else
            {
                // Read before any events are pumped: the handler has to mark the shot before it
                // returns.
                EXPECT_TRUE(m_window->m_shotInProgress);
                EXPECT_TRUE(WaitForShotEnd());
                EXPECT_EQ(ShotCommands(), 1u);
                EXPECT_TRUE(m_boxes.Dialogs().empty());
            }
        }
    }
}

TEST_F(ShotChecksTest, RefusedUiLockIsReportedAndNothingStarts)
{
    OpenOn("Canon EOS 20D");
    for (ShotCommand command : kBothCommands)
    {
        SCOPED_TRACE(Name(command));
        m_boxes.Clear();
        sdksim::ClearCalls();
        sdksim::FailCall("EdsSendStatusCommand", kEdsErr_DeviceBusy, 1, kEdsCameraStatusCommand_UILock);

        Fire(command);

        EXPECT_EQ(Messages(), std::vector<wxString>{"Unable to release the shutter.\nPlease check that the camera's "
                                                    "LCD display is off and try again"});
        EXPECT_FALSE(m_window->m_shotInProgress);
        EXPECT_EQ(ShotCommands(), 0u);
        // The window's count and the body's own depth must agree. Counting a refused lock as a
        // level would leave a later unlock without a partner.
        EXPECT_EQ(m_window->m_cameraObject->m_lockCount, 0);
        EXPECT_EQ(sdksim::Status(m_body).uiLockDepth, 0);
    }
}

TEST_F(ShotChecksTest, SecondCommandDuringAShotDoesNothing)
{
    sdksim::SetShotDelay(3600 * 1000);  // the picture does not come during the test
    OpenOn("Canon EOS 20D");
    Release();
    ASSERT_TRUE(m_window->m_shotInProgress);
    // Once the first command has gone out, a count that stays at 1 proves that the second one
    // added nothing.
    ASSERT_TRUE(WaitUntil([&] { return ShotCommands() == 1; }));
    const size_t locks = UiLocks();
    for (ShotCommand command : kBothCommands)
    {
        SCOPED_TRACE(Name(command));
        Fire(command);
        PumpEvents();
        EXPECT_EQ(ShotCommands(), 1u);
        EXPECT_EQ(UiLocks(), locks);
        // The one level belongs to the shot in flight; a second command may neither add to it nor
        // give it back.
        EXPECT_EQ(m_window->m_cameraObject->m_lockCount, 1);
        EXPECT_TRUE(m_boxes.Dialogs().empty());
        EXPECT_FALSE(m_window->m_previewShot);
    }
}

TEST_F(ShotChecksTest, BulbFromTheComputerOnA40DKeepsTheShotButtonsAndEndsOnTheSecondCommand)
{
    for (ShotCommand second : kBothCommands)
    {
        SCOPED_TRACE(std::string("ended by ") + Name(second));
        ResetCamera();
        // The 20D refuses these same two values with a box; the 40D runs the exposure from the
        // computer.
        OpenOn("Canon EOS 40D", [] {
            ASSERT_TRUE(sdksim::SetValue("Canon EOS 40D", kEdsPropID_AEMode, 3));
            ASSERT_TRUE(sdksim::SetValue("Canon EOS 40D", kEdsPropID_Tv, 0x0C));
        });
        ASSERT_TRUE(m_window->m_cameraObject->m_bulbMode);

        Release();
        ASSERT_TRUE(WaitUntil([&] { return bool(m_window->m_cameraObject->m_bulbRunning); }));
        EXPECT_TRUE(m_boxes.Dialogs().empty());
        EXPECT_EQ(sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_BulbStart}), 1u);
        EXPECT_TRUE(m_window->IsEnabled());
        // IsThisEnabled reads the control's own flag, whatever its parents' state, so the window
        // is checked separately above.
        EXPECT_TRUE(m_window->FindWindow(ID_RELEASE_BUTTON)->IsThisEnabled());
        EXPECT_TRUE(m_window->FindWindow(ID_PREVIEW_BUTTON)->IsThisEnabled());
        EXPECT_FALSE(m_window->m_tvChoice->IsThisEnabled());
        EXPECT_FALSE(m_window->FindWindow(ID_AUTO_BRACKET_CHECKBOX)->IsThisEnabled());

        Fire(second);
        // Checked without waiting, so the end command must have gone out by the time the handler
        // returns.
        EXPECT_EQ(sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_BulbEnd}), 1u);
        EXPECT_FALSE(m_window->m_cameraObject->m_bulbRunning);
        // The count covers the bulb start but not the bulb end, so 1 means that no further
        // exposure was fired. A preview used as the second command must not turn this shot into a
        // preview either.
        EXPECT_EQ(ShotCommands(), 1u);
        EXPECT_FALSE(m_window->m_previewShot);

        // The exposure's picture ends the shot.
        EXPECT_TRUE(WaitForShotEnd());
        EXPECT_EQ(m_window->m_images.GetCount(), 1u);
    }
}
