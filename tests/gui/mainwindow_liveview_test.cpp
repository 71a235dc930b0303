// The live-view window as the main window uses it: shown and started by
// ShowEvf, closed (not destroyed) with live view switched off, and its
// settings kept in statics.
#include "gui/mainwindow_fixture.h"
#include "gui/stored_geometry.h"

#include "liveview/EvfDialog.h"

#include <wx/display.h>
#include <wx/uiaction.h>

namespace {

// The value written is not part of the filter, so switching on and switching off both count. A
// test clears the call log just before the step it looks at, and a count of at least one then
// belongs to that step.
size_t OutputDeviceWrites()
{
    return sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_Evf_OutputDevice});
}

}  // namespace

// Opens no window, so it sees the statics as they stand in the process. TearDown puts back only
// ms_windowPos: a test that changes another of them has to restore it itself.
TEST_F(MainWindowTest, LiveViewSettingsStartWithTheirInitialValues)
{
    EXPECT_EQ(CEvfDialog::ms_windowPos, kLiveViewStartRect);
    EXPECT_EQ(CEvfDialog::ms_evfIntervalInMS, 100);
    EXPECT_FALSE(CEvfDialog::ms_evfMirror);
    EXPECT_TRUE(CEvfDialog::ms_showControls);
    EXPECT_TRUE(CEvfDialog::ms_evfIntensity);
    EXPECT_TRUE(CEvfDialog::ms_evfRed);
    EXPECT_TRUE(CEvfDialog::ms_evfGreen);
    EXPECT_TRUE(CEvfDialog::ms_evfBlue);
    EXPECT_EQ(CEvfDialog::ms_focusStackingNumShots, 10);
    EXPECT_EQ(CEvfDialog::ms_focusStackingSteps, 3);
}

TEST_F(MainWindowTest, ShowEvfStartsPollingNoFasterThanFiftyMilliseconds)
{
    OpenConnected();
    CEvfDialog* evf = m_window->m_evfDlg;
    // The interval is static and outlives the window. The checks below are all EXPECT, which carry
    // on after a failure, so the restoring line at the end is still reached.
    const int saved = CEvfDialog::ms_evfIntervalInMS;
    // Below the floor on purpose: ShowEvf has to turn 20 into 50, both for the timer and in the
    // static.
    CEvfDialog::ms_evfIntervalInMS = 20;
    sdksim::ClearCalls();
    evf->ShowEvf();
    EXPECT_TRUE(evf->IsShown());
    EXPECT_TRUE(evf->m_running);
    EXPECT_TRUE(evf->m_timer.IsRunning());
    EXPECT_EQ(evf->m_timer.GetInterval(), 50);
    EXPECT_EQ(CEvfDialog::ms_evfIntervalInMS, 50);  // the raised value stays
    EXPECT_NE(evf->m_evfStream, nullptr);
    EXPECT_NE(evf->m_evfImage, nullptr);
    EXPECT_GE(OutputDeviceWrites(), 1u);
    evf->Close();
    CEvfDialog::ms_evfIntervalInMS = saved;
}

// Without a camera m_running still turns true, so it tells that the window is in use, not that
// pictures arrive. The timer and the stream are what depend on the camera.
TEST_F(MainWindowTest, ShowEvfWithoutCameraShowsTheWindowOnly)
{
    Open();
    CEvfDialog* evf = m_window->m_evfDlg;
    evf->ShowEvf();
    EXPECT_TRUE(evf->IsShown());
    EXPECT_TRUE(evf->m_running);
    EXPECT_FALSE(evf->m_timer.IsRunning());
    EXPECT_EQ(evf->m_evfStream, nullptr);
    evf->Close();
    EXPECT_FALSE(evf->m_running);
}

TEST_F(MainWindowTest, ClosingLiveViewHidesItSwitchesOutputOffAndKeepsItsRectangle)
{
    OpenConnected();
    CEvfDialog* evf = m_window->m_evfDlg;
    evf->ShowEvf();
    // Differs from the 617 x 535 the window starts with, so the size check after closing cannot
    // pass on the old value.
    evf->SetSize(evf->GetPosition().x, evf->GetPosition().y, 640, 480);
    // Cleared after ShowEvf, whose own output write would otherwise satisfy the count below.
    sdksim::ClearCalls();
    evf->Close();
    EXPECT_FALSE(evf->IsShown());
    EXPECT_FALSE(evf->m_running);
    EXPECT_FALSE(evf->m_timer.IsRunning());
    EXPECT_EQ(evf->m_evfStream, nullptr);
    EXPECT_EQ(evf->m_evfImage, nullptr);
    EXPECT_GE(OutputDeviceWrites(), 1u);
    EXPECT_EQ(CEvfDialog::ms_windowPos.GetSize(), wxSize(640, 480));
    // Kept for the next start.
    EXPECT_EQ(m_window->m_evfDlg, evf);
    // Showing the same object again proves that Close left it usable, with its stream and image
    // gone.
    evf->ShowEvf();
    EXPECT_TRUE(evf->m_running);
    evf->Close();
}

// Each start reads the rectangle afresh, as a new run of the program would.
TEST_F(MainWindowTest, LiveViewComesBackWhereItWasLastClosedAtEveryStart)
{
    const wxRect placed(300, 150, 640, 480);
    for (int start = 1; start <= 3; ++start)
    {
        SCOPED_TRACE(start);
        CEvfDialog::ms_windowPos = kLiveViewStartRect;
        Open();
        CEvfDialog* evf = m_window->m_evfDlg;
        if (start > 1)
        {
            EXPECT_EQ(evf->GetScreenRect(), placed);
        }
        evf->ShowEvf();
        if (start == 1)
            evf->SetSize(placed);
        ASSERT_TRUE(WaitUntil([&] { return evf->GetScreenRect() == placed; }));
        evf->Close();
        CloseWindow();
        EXPECT_EQ(StoredRect("EvfDlg"), placed);
    }
}

// Open at exit, it keeps where it is; never opened, it keeps the rectangle
// it was stored with, even where that had to be brought onto a smaller
// display for this run (the large monitor may be back next time).
TEST_F(MainWindowTest, LiveViewOpenAtExitKeepsWhereItIsAndNeverOpenedKeepsWhatWasStored)
{
    const wxRect placed(300, 150, 640, 480);
    Open();
    m_window->m_evfDlg->ShowEvf();
    m_window->m_evfDlg->SetSize(placed);
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_evfDlg->GetScreenRect() == placed; }));
    CloseWindow();
    EXPECT_EQ(StoredRect("EvfDlg"), placed);

    const wxRect onAMonitorGone(3000, 150, 640, 480);
    StoreRect("EvfDlg", onAMonitorGone);
    CEvfDialog::ms_windowPos = kLiveViewStartRect;
    Open();
    EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(m_window->m_evfDlg->GetScreenRect()));
    CloseWindow();
    EXPECT_EQ(StoredRect("EvfDlg"), onAMonitorGone);
}

TEST_F(MainWindowTest, EscapeClosesLiveView)
{
    Open();
    CEvfDialog* evf = m_window->m_evfDlg;
    evf->ShowEvf();
    // A real key press, with a button holding the focus as it usually does.
    wxWindow* release = evf->FindWindow(ID_EVF_RELEASE_BUTTON);
    ASSERT_NE(release, nullptr);
    evf->Raise();
    release->SetFocus();
    // The simulated key goes to whichever window has the focus, and focus may arrive only after
    // some events. Without it the test stops here instead of typing elsewhere.
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == release; }));
    wxUIActionSimulator keys;
    keys.Char(WXK_ESCAPE);
    // The key press comes back through the event queue, so its effect has to be waited for.
    EXPECT_TRUE(WaitUntil([&] { return !evf->m_running; }));
    EXPECT_FALSE(evf->IsShown());
}

TEST_F(MainWindowTest, LiveViewReachesTheMainWindowsCamera)
{
    OpenConnected();
    EXPECT_EQ(m_window->m_evfDlg->Camera(), m_window->m_cameraObject);
    // While a camera is connected this command disconnects it. The dialog must then give null at
    // once, not a pointer to the camera that went.
    Command(ID_MENU_CONNECT);
    EXPECT_EQ(m_window->m_evfDlg->Camera(), nullptr);
    EXPECT_FALSE(m_window->IsFocusStacking());
}

TEST_F(MainWindowTest, CameraShutdownDuringLiveViewClosesItBeforeTheCameraGoes)
{
    OpenConnected();
    m_window->m_autoReconnect = true;
    m_window->m_evfDlg->ShowEvf();
    // Send handles the event before it returns, so the checks run before a timer tick could
    // reconnect the camera.
    Send(WM_CAMERA_SHUTDOWN, 0);
    EXPECT_FALSE(m_window->m_evfDlg->m_running);
    EXPECT_FALSE(m_window->m_evfDlg->IsShown());
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
}

namespace {

// The live-view autofocus commands and AF-mode writes, in the order sent.
std::vector<std::string> AutofocusTraffic()
{
    std::vector<std::string> traffic;
    for (const sdksim::LoggedCall& call : sdksim::Calls())
    {
        // A command that failed stays in the list with a mark: a stop with parameter 0 that the
        // camera rejects reads "af 0 refused". Mode writes carry no such mark.
        if (call.call == "EdsSendCommand" && call.args.size() >= 2 && call.args[0] == kEdsCameraCommand_DoEvfAf)
            traffic.push_back("af " + std::to_string(call.args[1]) + (call.result == kEdsErr_OK ? "" : " refused"));
        else if (call.call == "EdsSetPropertyData" && !call.args.empty() && call.args[0] == kEdsPropID_Evf_AFMode)
            traffic.push_back("mode " + std::to_string(call.args.back()));
    }
    return traffic;
}

}  // namespace

TEST_F(MainWindowTest, CameraAutofocusStopsThenFocusesInQuickMode)
{
    OpenConnected();
    CEvfDialog* evf = m_window->m_evfDlg;
    evf->ShowEvf();
    // Drops what showing the window sent, so the list holds only the traffic of the autofocus
    // command.
    sdksim::ClearCalls();
    wxCommandEvent blank;
    evf->OnCameraAF(blank);
    EXPECT_EQ(AutofocusTraffic(), (std::vector<std::string>{"af 0", "mode 0", "af 1"}));
    // A start time other than zero is what tells the timer that a focus is under way and has to be
    // stopped later.
    EXPECT_NE(evf->m_afStartTime, 0);
    evf->Close();
}

TEST_F(MainWindowTest, CameraAutofocusRefusedStartsNoTimedFocus)
{
    OpenConnected();
    CEvfDialog* evf = m_window->m_evfDlg;
    evf->ShowEvf();
    // The fault is good for one call of this command only. It hits the first stop, and the second
    // stop, sent by the fallback, goes through.
    sdksim::FailCall("EdsSendCommand", kEdsErr_DeviceBusy, 1, kEdsCameraCommand_DoEvfAf);
    sdksim::ClearCalls();
    wxCommandEvent blank;
    evf->OnCameraAF(blank);
    // The stop refused: no mode change, no start, nothing for the timer to
    // stop; the main window's fallback switches live view off (its own stop)
    // for an autofocus preview shot.
    EXPECT_EQ(AutofocusTraffic(), (std::vector<std::string>{"af 0 refused", "af 0"}));
    EXPECT_EQ(evf->m_afStartTime, 0);
    sdksim::ClearFaults();
    evf->Close();
}

TEST_F(MainWindowTest, CameraAutofocusWithoutCameraSendsNothing)
{
    Open();
    sdksim::ClearCalls();
    wxCommandEvent blank;
    m_window->m_evfDlg->OnCameraAF(blank);
    EXPECT_TRUE(AutofocusTraffic().empty());
}
