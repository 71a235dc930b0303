// The connection as the main window sees it: the Connect/Disconnect
// command, re-entry from nested loops, the camera's shut-down and what the
// user is told, and the shut-down of the program.
#include "gui/mainwindow_fixture.h"

#include "camera/Camera.h"
#include "liveview/EvfDialog.h"

#include <wx/menu.h>

namespace {

// Position of the first logged call of that name, or -1.
long FirstCall(const std::vector<sdksim::LoggedCall>& calls, const std::string& name, size_t from = 0)
{
    // Positions compare only within one snapshot of the log. As -1 lies before all real positions,
    // a test of order must first make sure that the earlier call was found.
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].call == name)
            return long(i);
    return -1;
}

}  // namespace

TEST_F(MainWindowTest, ConnectCommandWhileConnectedDisconnects)
{
    OpenConnected();
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    Command(ID_MENU_CONNECT);
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
    EXPECT_EQ(Status(0), "Not connected");
    // Dropping the camera object is not enough: the session on the body must be closed too.
    EXPECT_FALSE(sdksim::Status(kFiveDMarkII).sessionOpen);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(MainWindowTest, ConnectCommandDuringAShotOrDownloadChangesNothing)
{
    OpenConnected();
    // Kept to compare the object itself, since a disconnect followed by a reconnect would also
    // leave a non-null pointer.
    CCamera* camera = m_window->m_cameraObject;
    ASSERT_NE(camera, nullptr);

    m_window->m_shotInProgress = true;
    Command(ID_MENU_CONNECT);
    EXPECT_EQ(m_window->m_cameraObject, camera);
    // Cleared before the download part, so that there the download alone holds the command back.
    m_window->m_shotInProgress = false;

    // Dropping the camera now would lose the picture being received.
    camera->Downloading(true);
    Command(ID_MENU_CONNECT);
    EXPECT_EQ(m_window->m_cameraObject, camera);
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Connected to Canon EOS 5D Mark II");
    camera->Downloading(false);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(MainWindowTest, ConnectCommandWithoutCameraRestartsTheSdkFirst)
{
    Open();
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    // Attached after the window has opened, so the connection attempt at startup found nothing.
    // Clearing the log then removes the startup's own SDK calls, and the positions below belong to
    // the command.
    sdksim::AttachCamera(kFiveDMarkII);
    sdksim::ClearCalls();
    Command(ID_MENU_CONNECT);
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    const auto calls = sdksim::Calls();
    const long terminate = FirstCall(calls, "EdsTerminateSDK");
    const long initialize = FirstCall(calls, "EdsInitializeSDK");
    const long list = FirstCall(calls, "EdsGetCameraList");
    // Without this check a missing terminate would be -1, and an initialize at position 0 would
    // still count as later.
    ASSERT_GE(terminate, 0);
    EXPECT_GT(initialize, terminate);
    EXPECT_GT(list, initialize);
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Connected to Canon EOS 5D Mark II");
}

TEST_F(MainWindowTest, StartupConnectionDoesNotRestartTheSdk)
{
    OpenConnected();
    // The log is not cleared after opening, so these counts cover the whole startup: one
    // initialize and no restart.
    EXPECT_EQ(sdksim::CountCalls("EdsTerminateSDK"), 0u);
    EXPECT_EQ(sdksim::CountCalls("EdsInitializeSDK"), 1u);
}

TEST_F(MainWindowTest, ConnectReturnsAtOnceWhenConnectedOrAlreadyConnecting)
{
    OpenConnected();
    CCamera* camera = m_window->m_cameraObject;
    ASSERT_NE(camera, nullptr);
    sdksim::ClearCalls();
    // Called directly, because the menu command would disconnect at this point.
    m_window->Connect();
    EXPECT_EQ(m_window->m_cameraObject, camera);
    // Listing the cameras is part of a connection attempt, so a count of 0 shows that the call
    // turned back before it.
    EXPECT_EQ(sdksim::CountCalls("EdsGetCameraList"), 0u);

    Command(ID_MENU_CONNECT);  // disconnect
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    // A timer tick inside a nested loop of a running Connect.
    m_window->m_connecting = true;
    sdksim::ClearCalls();
    m_window->Connect();
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    // The flag belongs to the outer Connect. If the nested call cleared it on its way out, the
    // next timer tick could start a second connection inside the first.
    EXPECT_TRUE(m_window->m_connecting);
    EXPECT_EQ(sdksim::CountCalls("EdsGetCameraList"), 0u);
    // No outer Connect is really running, so the test has to clear the flag itself.
    m_window->m_connecting = false;
}

TEST_F(MainWindowTest, FailedConnectionLeavesNoCameraAndNoBox)
{
    sdksim::AttachCamera(kFiveDMarkII);
    // The fault must be in place before Open, because the window makes its first attempt while it
    // starts.
    sdksim::FailCall("EdsOpenSession", kEdsErr_DeviceNotFound);
    Open();
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    // The failure path has to reset the flag too, or later attempts would return at once as if one
    // were still running.
    EXPECT_FALSE(m_window->m_connecting);
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(MainWindowTest, ConnectMenuLabelFollowsTheConnection)
{
    OpenConnected();
    wxMenuItem* item = m_window->GetMenuBar()->FindItem(ID_MENU_CONNECT);
    ASSERT_NE(item, nullptr);
    // The label is set by update events, which wxWidgets sends when idle or when a menu opens.
    // Neither happens here, so the updates are asked for.
    m_window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    m_window->GetMenuBar()->UpdateMenus();
    EXPECT_EQ(item->GetItemLabelText(), "Disconnect from Camera");
    Command(ID_MENU_CONNECT);
    m_window->GetMenuBar()->UpdateMenus();
    EXPECT_EQ(item->GetItemLabelText(), "Connect to Camera");
}

// Shut-down reasons and what the user is told.
struct ShutdownCase
{
    int reason;
    // The full text of the box expected while auto reconnect is off; with it on, no box may
    // appear.
    const char* message;
};

// Each parameter makes a test of its own with a new fixture, while the two auto-reconnect settings
// are looped through inside that test.
class ShutdownReasonTest : public MainWindowTest, public testing::WithParamInterface<ShutdownCase>
{
};

TEST_P(ShutdownReasonTest, ReportsTheReasonUnlessAutoReconnectIsOn)
{
    const ShutdownCase& c = GetParam();
    for (bool autoReconnect : {false, true})
    {
        SCOPED_TRACE(autoReconnect ? "auto reconnect" : "no auto reconnect");
        // The pass before ended with the camera dropped and the window closed, so the second
        // setting needs a new simulator state, body and window.
        sdksim::Reset();
        sdksim::AttachCamera(kFiveDMarkII);
        Open();
        ASSERT_NE(m_window->m_cameraObject, nullptr);
        // Set once the window is open, so that loading the preferences cannot overwrite it.
        m_window->m_autoReconnect = autoReconnect;
        m_boxes.Clear();
        // A shot in progress holds back the Connect command but must not hold back a shut-down:
        // the camera is gone either way.
        m_window->m_shotInProgress = true;
        Send(WM_CAMERA_SHUTDOWN, c.reason);
        EXPECT_EQ(m_window->m_cameraObject, nullptr);
        EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
        EXPECT_EQ(Status(0), "Not connected");
        if (autoReconnect)
        {
            EXPECT_TRUE(m_boxes.Dialogs().empty());
        }
        else
        {
            // An assertion, since the lines below index the first box and would run past the end
            // of an empty list.
            ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
            EXPECT_EQ(m_boxes.Dialogs()[0].message, c.message);
            EXPECT_EQ(m_boxes.Dialogs()[0].title, "Varlen for Mac");
            EXPECT_TRUE(m_boxes.Dialogs()[0].style & wxICON_ERROR);
        }
        CloseWindow();
    }
}

// The last two reasons have no text of their own and fall back to the general one. 0x8B lies
// directly after the two that have, so it also tests the end of that range.
INSTANTIATE_TEST_SUITE_P(Reasons, ShutdownReasonTest,
                         testing::Values(ShutdownCase{0x89, "Camera shutdown: CF card door opened"},
                                         ShutdownCase{0x8A, "Camera shutdown: dial changed"},
                                         ShutdownCase{0, "Camera shutdown: connection lost"},
                                         ShutdownCase{0x8B, "Camera shutdown: connection lost"}));

TEST_F(MainWindowTest, ShutdownWithoutCameraShowsNothing)
{
    Open();
    m_boxes.Clear();
    // The same reason brings up a box when a camera is connected, so it is the missing camera that
    // keeps this quiet.
    Send(WM_CAMERA_SHUTDOWN, 0x89);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
}

TEST_F(MainWindowTest, CameraSwitchedOffReachesTheWindowThroughTheCameraLayer)
{
    OpenConnected();
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    sdksim::ShutDown(kFiveDMarkII, 0x89);
    // The event has to travel through the camera's callback and the event queue, so the result
    // cannot be expected at once.
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_cameraObject == nullptr; }));
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message, "Camera shutdown: CF card door opened");
}

TEST_F(MainWindowTest, ABoxLeftOpenByAShutdownDoesNotDropTheCameraTwice)
{
    OpenConnected();
    // A second shut-down arrives while the first one's box is open.
    bool nested = false;
    m_boxes.SetHandler([&](wxDialog*) {
        if (!nested)
        {
            // Set before sending, because Send comes back into this handler for the second box;
            // set afterwards, it would send again without end.
            nested = true;
            Send(WM_CAMERA_SHUTDOWN, 0);
        }
        // Leaves the answer to the recorder's queue and defaults.
        return -1;
    });
    Send(WM_CAMERA_SHUTDOWN, 0x8A);
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    // A shut-down without camera shows no box, so two boxes mean that the camera was still held
    // while the first was open. The inner shut-down drops it, and the outer one must then cope
    // with finding it already gone.
    EXPECT_EQ(m_boxes.Dialogs().size(), 2u);
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
}

TEST_F(MainWindowTest, ReportErrorUsesTheMessageParentAndReturnsTheAnswer)
{
    Open();
    m_boxes.Clear();
    m_boxes.QueueAnswer(wxID_NO);
    // The dialog ends with wxID_NO but the caller gets wxNO, so callers must compare with the
    // wxYES and wxNO family, not with the button ids.
    EXPECT_EQ(m_window->ReportError("Reconnect?", wxYES_NO | wxICON_QUESTION, -1), wxNO);
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message, "Reconnect?");
    EXPECT_EQ(m_boxes.Dialogs()[0].title, "Varlen for Mac");
    EXPECT_EQ(m_window->m_messageParent, m_window);
}

TEST_F(MainWindowTest, SetTitleAndStatusWithAnEmptyText)
{
    Open();
    m_window->SetTitleAndStatus("");
    // The separator goes together with the text: an empty text gives the bare program name and no
    // trailing dash.
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac");
    EXPECT_EQ(Status(0), "");
    m_window->SetTitleAndStatus("Busy");
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Busy");
    EXPECT_EQ(Status(0), "Busy");
}

TEST_F(MainWindowTest, ClosingTheWindowDropsTheCameraAndStopsTheSdk)
{
    OpenConnected();
    ASSERT_TRUE(sdksim::Status(kFiveDMarkII).sessionOpen);
    Command(wxID_EXIT);
    m_window = nullptr;  // Close destroys it
    // A closed top-level window is deleted later, from the event loop, so the session, the SDK and
    // the preferences file can be checked only after this.
    PumpEvents();
    EXPECT_FALSE(sdksim::Status(kFiveDMarkII).sessionOpen);
    EXPECT_EQ(sdksim::CountCalls("EdsTerminateSDK"), 1u);
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
    EXPECT_TRUE(wxFileExists(wxGetHomeDir() + "/.Varlen for Mac"));
}

TEST_F(MainWindowTest, DisconnectWhileLiveViewRunsClosesItFirst)
{
    OpenConnected();
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    m_window->m_evfDlg->ShowEvf();
    ASSERT_TRUE(m_window->m_evfDlg->m_running);
    // Starting live view sets the output device as well. Clearing the log here makes the first
    // such call found below the one from closing.
    sdksim::ClearCalls();
    Command(ID_MENU_CONNECT);
    EXPECT_FALSE(m_window->m_evfDlg->m_running);
    EXPECT_FALSE(m_window->m_evfDlg->IsShown());
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    // Live view to the computer went off before the session closed.
    const auto calls = sdksim::Calls();
    // The name alone is not enough, as EdsSetPropertyData serves many properties, so the first
    // argument is compared too. The value written is not checked. Both returns are long, which the
    // deduced return type requires.
    const long outputOff = [&] {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].call == "EdsSetPropertyData" && !calls[i].args.empty() &&
                calls[i].args[0] == kEdsPropID_Evf_OutputDevice)
                return long(i);
        return -1L;
    }();
    ASSERT_GE(outputOff, 0);
    // A missing close would be -1 and fail here, so it needs no check of its own. The order
    // matters because a camera without a session no longer takes property changes.
    EXPECT_GT(FirstCall(calls, "EdsCloseSession"), outputOff);
}
