// Bulb exposures followed from the computer and the on-screen shutter
// button, on the real main window and the simulated bodies: timed ends on the
// stand-in's clock, the running clock in the shutter-release label, the
// button's half, full and off states in the call log, and a press whose
// mouse capture is taken away.
#include "mainwindow_fixture.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "support/TempDir.h"

#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

namespace {

const char* const kFortyD = "Canon EOS 40D";
constexpr uint32_t kAeModeBulb = 4;
constexpr uint32_t kTvBulb = 0x0C;

class BulbShutterTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The program's whole-second clock follows the stand-in's, so bulb
        // seconds and the time since the release move together.
        sdksim::UseSimulatedClock(1267800000);
        Clock::SetNowFunction([] { return time_t(sdksim::ClockNowMs() / 1000); });
    }


    VarlenWin* OpenInBulbMode(const char* body)
    {
        sdksim::AttachCamera(body);
        sdksim::SetValue(body, kEdsPropID_AEMode, kAeModeBulb);
        sdksim::SetValue(body, kEdsPropID_Tv, kTvBulb);
        Open();
        EXPECT_NE(m_window->m_cameraObject, nullptr) << body;
        if (m_window->m_cameraObject)
        {
            EXPECT_TRUE(m_window->m_cameraObject->m_bulbMode) << body;
        }
        WatchTicks();
        m_boxes.Clear();
        sdksim::ClearCalls();
        return m_window;
    }

    VarlenWin* OpenForButton(const char* body = kFiveDMarkII)
    {
        OpenConnected(body);
        EXPECT_TRUE(Button()->IsShown());
        WatchTicks();
        sdksim::ClearCalls();
        return m_window;
    }

    // Records each bulb tick before the window's own handler gets it.
    void WatchTicks()
    {
        m_window->Bind(WM_BULB_TIME, [this](wxCommandEvent& event) {
            m_ticksSeen.push_back(event.GetInt());
            event.Skip();
        });
    }

    // The shot as the release command hands it to the camera layer.
    bool StartBulbExposure()
    {
        m_window->m_shotInProgress = true;
        m_window->m_releaseTime = Clock::Now();
        m_window->m_cameraObject->Release();
        return WaitUntil([&] { return bool(m_window->m_cameraObject->m_bulbRunning); });
    }

    // One second of the stand-in's clock, and its bulb tick handled.
    bool Second()
    {
        const size_t seen = m_ticksSeen.size();
        sdksim::AdvanceClock(1000);
        sdksim::WaitUntilEventsDelivered();
        return WaitUntil([&] { return m_ticksSeen.size() > seen; });
    }

    // Counted ticks remember the set length across exposures: two ticks with
    // no exposure running leave it at `duration`.
    void SettleTickMemory(int duration)
    {
        m_window->m_bulbDuration = duration;
        Send(WM_BULB_TIME, 100000);
        Send(WM_BULB_TIME, 100001);
    }

    wxString ClockLabel() const { return m_window->m_shutterReleaseText->GetLabel(); }
    static size_t BulbEnds() { return sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_BulbEnd}); }

    wxButton* Button() const { return m_window->m_shutterReleaseButton; }

    void Mouse(wxEventType type, bool leftDown = false)
    {
        wxMouseEvent event(type);
        event.SetId(ID_SHUTTER_RELEASE_BUTTON);
        event.SetEventObject(Button());
        event.SetLeftDown(leftDown);
        Button()->GetEventHandler()->ProcessEvent(event);
    }
    void Hover() { Mouse(wxEVT_MOTION); }
    void Press() { Mouse(wxEVT_LEFT_DOWN, true); }
    void LetGo() { Mouse(wxEVT_LEFT_UP); }

    void MotionOverImage(wxPoint position = wxPoint(1, 1))
    {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetId(ID_IMAGE_VIEW);
        event.SetEventObject(m_window->m_imageView);
        event.SetPosition(position);
        m_window->m_imageView->GetEventHandler()->ProcessEvent(event);
    }

    // The button scrolled into view at the foot of the column, on screen.
    wxRect ButtonOnScreen()
    {
        if (wxScrolledWindow* column = ControlColumn())
        {
            column->Scroll(-1, column->GetScrollRange(wxVERTICAL));
            PumpEvents();
        }
        const wxRect button = Button()->GetScreenRect();
        EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(button))
            << "button at " << button.x << "," << button.y << " " << button.width << "x" << button.height;
        return button;
    }

    // A real mouse onto the button on screen: the shutter goes halfway.
    bool MoveOntoButton(wxUIActionSimulator& mouse, const wxRect& button)
    {
        mouse.MouseMove(button.GetLeft() + 5, button.GetTop() + 5);
        mouse.MouseMove(button.GetLeft() + 10, button.GetTop() + 6);
        return WaitUntil([&] { return m_window->m_shutterState == kEdsShutterButton_Halfway; });
    }

    // The states sent with the shutter-button command since the log was cleared.
    static std::vector<int64_t> ShutterStates()
    {
        std::vector<int64_t> states;
        for (const sdksim::LoggedCall& call :
             sdksim::CallsTo("EdsSendCommand", {kEdsCameraCommand_PressShutterButton}))
            states.push_back(call.args.size() > 1 ? call.args[1] : -1);
        return states;
    }
    static size_t UiUnlocks()
    {
        return sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UIUnLock});
    }

    std::vector<int> m_ticksSeen;
};

TEST_F(BulbShutterTest, TimedExposureEndsAfterItsLengthOnTheStandInClock)
{
    OpenInBulbMode(kFortyD);
    m_window->m_bulbDuration = 5;
    ASSERT_TRUE(StartBulbExposure());

    for (int second = 1; second <= 4; ++second)
    {
        ASSERT_TRUE(Second());
        EXPECT_EQ(BulbEnds(), 0u) << second;
        if (second == 3)
        {
            EXPECT_EQ(ClockLabel(), "Bulb exp: 00:03 of 00:05");
        }
    }
    EXPECT_TRUE(sdksim::Status(kFortyD).bulbExposing);

    ASSERT_TRUE(Second());
    EXPECT_EQ(ClockLabel(), "Bulb exp: 00:05 of 00:05");
    EXPECT_EQ(BulbEnds(), 1u);
    EXPECT_EQ(ShutterStates(), std::vector<int64_t>{kEdsShutterButton_Off});
    EXPECT_FALSE(m_window->m_cameraObject->m_bulbRunning);
    EXPECT_FALSE(sdksim::Status(kFortyD).bulbExposing);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(BulbShutterTest, ReleaseCommandExposureIsTimedByTheLengthLeftSet)
{
    TempDir downloads;
    OpenInBulbMode(kFortyD);
    m_window->m_downloadDirectory = downloads.Path();
    // Left by the time-lapse window's last bulb shot: it times this one too.
    m_window->m_bulbDuration = 3;
    wxCommandEvent blank;
    m_window->OnReleaseButtonClick(blank);
    ASSERT_TRUE(m_window->m_shotInProgress);
    ASSERT_TRUE(WaitUntil([&] { return bool(m_window->m_cameraObject->m_bulbRunning); }));

    ASSERT_TRUE(Second());
    ASSERT_TRUE(Second());
    EXPECT_EQ(BulbEnds(), 0u);
    ASSERT_TRUE(Second());
    EXPECT_EQ(BulbEnds(), 1u);

    // The picture then arrives and ends the shot.
    EXPECT_TRUE(WaitUntil([&] {
        sdksim::AdvanceClock(200);
        return !m_window->m_shotInProgress;
    }));
    EXPECT_EQ(m_window->m_images.GetCount(), 1u);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(BulbShutterTest, TimedEndWaitsForTheWholeSecondsSinceTheRelease)
{
    OpenInBulbMode(kFortyD);
    m_window->m_bulbDuration = 3;
    ASSERT_TRUE(StartBulbExposure());
    // The release command handed the shot over two seconds after the camera
    // began counting.
    m_window->m_releaseTime += 2;

    for (int second = 1; second <= 4; ++second)
    {
        ASSERT_TRUE(Second());
        EXPECT_EQ(BulbEnds(), 0u) << second;
    }
    ASSERT_TRUE(Second());
    EXPECT_EQ(BulbEnds(), 1u);
}

TEST_F(BulbShutterTest, UntimedExposureShowsItsSecondsAndRunsOn)
{
    OpenInBulbMode(kFortyD);
    SettleTickMemory(0);
    ASSERT_TRUE(StartBulbExposure());

    for (int second = 1; second <= 65; ++second)
    {
        ASSERT_TRUE(Second());
        if (second == 5)
        {
            EXPECT_EQ(ClockLabel(), "Bulb exposure: 5 secs");
        }
    }
    EXPECT_EQ(ClockLabel(), "Bulb exposure: 01:05");
    EXPECT_EQ(BulbEnds(), 0u);
    EXPECT_TRUE(m_window->m_cameraObject->m_bulbRunning);
    EXPECT_TRUE(sdksim::Status(kFortyD).bulbExposing);
}

TEST_F(BulbShutterTest, LengthSetToZeroAfterAPositiveOneEndsAtTheNextTick)
{
    OpenInBulbMode(kFortyD);
    m_window->m_bulbDuration = 30;
    ASSERT_TRUE(StartBulbExposure());
    ASSERT_TRUE(Second());
    ASSERT_TRUE(Second());
    EXPECT_EQ(BulbEnds(), 0u);

    m_window->m_bulbDuration = 0;
    ASSERT_TRUE(Second());
    EXPECT_EQ(BulbEnds(), 1u);
}

TEST_F(BulbShutterTest, TicksWithoutARunningExposureOnlyShowTheClock)
{
    OpenInBulbMode(kFortyD);
    SettleTickMemory(2);
    Send(WM_BULB_TIME, 100002);
    Send(WM_BULB_TIME, 100003);
    EXPECT_EQ(BulbEnds(), 0u);
    EXPECT_EQ(ClockLabel(), "Bulb exp: 27:46:43 of 00:02");
}

TEST_F(BulbShutterTest, HoverPressLetGoAndLeaveSendHalfFullHalfOff)
{
    OpenForButton();
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");

    Hover();
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: Half-Pressed");
    Hover();  // sent again at every move over the button
    Press();
    // GTK's own grab of the pressed button holds the press: no capture on top.
    EXPECT_FALSE(Button()->HasCapture());
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: Pressed");
    EXPECT_EQ(m_window->m_shutterState, 3u);
    Mouse(wxEVT_MOTION, true);  // dragging sends nothing
    LetGo();
    EXPECT_FALSE(Button()->HasCapture());
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: Half-Pressed");

    const size_t unlocksBefore = UiUnlocks();
    MotionOverImage();
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
    EXPECT_EQ(m_window->m_shutterState, 0u);
    EXPECT_EQ(UiUnlocks(), unlocksBefore + 1);
    MotionOverImage();
    MotionOverImage();

    const std::vector<int64_t> expected = {kEdsShutterButton_Halfway, kEdsShutterButton_Halfway,
                                           kEdsShutterButton_Completely, kEdsShutterButton_Halfway,
                                           kEdsShutterButton_Off};
    EXPECT_EQ(ShutterStates(), expected);
}

TEST_F(BulbShutterTest, RemoteManualFocusUsesTheNonAfStates)
{
    OpenForButton();
    m_window->m_remoteManualFocus = true;

    Hover();
    EXPECT_EQ(Button()->GetLabel(), "Shutter: Half-Pressed (non-AF)");
    Press();
    EXPECT_EQ(Button()->GetLabel(), "Shutter: Pressed (non-AF)");
    LetGo();
    MotionOverImage();
    const std::vector<int64_t> expected = {kEdsShutterButton_Halfway_NonAF, kEdsShutterButton_Completely_NonAF,
                                           kEdsShutterButton_Halfway_NonAF, kEdsShutterButton_Off};
    EXPECT_EQ(ShutterStates(), expected);
}

TEST_F(BulbShutterTest, NothingIsSentDuringAShotOrWhenTheCameraRefuses)
{
    OpenForButton();
    m_window->m_shotInProgress = true;
    Hover();
    Press();
    LetGo();
    EXPECT_TRUE(ShutterStates().empty());
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
    EXPECT_FALSE(Button()->HasCapture());

    m_window->m_shotInProgress = false;
    sdksim::FailCall("EdsSendCommand", kEdsErr_DeviceBusy, sdksim::kAlways, kEdsCameraCommand_PressShutterButton);
    Hover();
    EXPECT_EQ(ShutterStates().size(), 1u);
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
    EXPECT_EQ(m_window->m_shutterState, 0u);
    EXPECT_FALSE(m_window->Shutter(kEdsShutterButton_Halfway));
}

TEST_F(BulbShutterTest, FullPressEndsABulbExposureAndLeavesTheLabel)
{
    OpenInBulbMode(kFiveDMarkII);
    ASSERT_TRUE(Button()->IsShown());
    ASSERT_TRUE(StartBulbExposure());
    sdksim::ClearCalls();

    Hover();  // a shot is in flight: nothing
    Press();
    LetGo();
    EXPECT_EQ(BulbEnds(), 1u);
    EXPECT_EQ(ShutterStates(), std::vector<int64_t>{kEdsShutterButton_Off});
    EXPECT_FALSE(m_window->m_cameraObject->m_bulbRunning);
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
    EXPECT_EQ(m_window->m_shutterState, 0u);
}

TEST_F(BulbShutterTest, CaptureTakenMidPressLetsTheShutterGo)
{
    OpenForButton();
    Hover();
    Press();
    // Held as a toolkit without its own press grab holds it.
    Button()->CaptureMouse();
    ASSERT_TRUE(Button()->HasCapture());

    // What the toolkit does to the capturing window when a box opens.
    Button()->GTKReleaseMouseAndNotify();
    EXPECT_FALSE(Button()->HasCapture());
    EXPECT_EQ(m_window->m_shutterState, 0u);
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");

    // The button-up that may still come finds no capture to give back.
    LetGo();
    const std::vector<int64_t> expected = {kEdsShutterButton_Halfway, kEdsShutterButton_Completely,
                                           kEdsShutterButton_Off, kEdsShutterButton_Halfway};
    EXPECT_EQ(ShutterStates(), expected);
}

TEST_F(BulbShutterTest, RealModalBoxDuringAPressTakesTheCaptureWithoutAnAssert)
{
    OpenForButton();
    Press();
    Button()->CaptureMouse();  // as a toolkit without its own press grab holds it
    ASSERT_TRUE(Button()->HasCapture());

    // A real modal run, not the recorder's: it takes the capture on its way in.
    m_boxes.Unregister();
    wxDialog box(m_window, wxID_ANY, "Box");
    box.CallAfter([&box] { box.EndModal(wxID_OK); });
    box.ShowModal();
    m_boxes.Register();

    EXPECT_FALSE(Button()->HasCapture());
    EXPECT_EQ(ShutterStates(), (std::vector<int64_t>{kEdsShutterButton_Completely, kEdsShutterButton_Off}));
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
}

// A real press on the toolkit's button: held fully while the mouse button is
// down, halfway when it comes up, no assert, and the shutter let go at the end.
TEST_F(BulbShutterTest, RealMouseOnTheButtonEndsWithTheShutterLetGo)
{
    OpenForButton();
    const wxRect button = ButtonOnScreen();
    const wxRect view = m_window->m_imageView->GetScreenRect();
    ASSERT_FALSE(HasFailure());

    wxUIActionSimulator mouse;
    ASSERT_TRUE(MoveOntoButton(mouse, button));
    mouse.MouseDown();
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<int64_t> states = ShutterStates();
        return std::count(states.begin(), states.end(), kEdsShutterButton_Completely) == 1;
    }));
    // Held while the mouse button is down; let back to halfway when it comes up.
    PumpEvents();
    EXPECT_EQ(m_window->m_shutterState, kEdsShutterButton_Completely);
    mouse.MouseUp();
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_shutterState == kEdsShutterButton_Halfway; }));
    mouse.MouseMove(view.GetLeft() + 5, view.GetTop() + 5);
    mouse.MouseMove(view.GetLeft() + 8, view.GetTop() + 9);
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_shutterState == kEdsShutterButton_Off; }));
    PumpEvents();

    const std::vector<int64_t> states = ShutterStates();
    EXPECT_EQ(states.back(), kEdsShutterButton_Off);
    EXPECT_EQ(std::count(states.begin(), states.end(), kEdsShutterButton_Completely), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), kEdsShutterButton_Off), 1);
    EXPECT_FALSE(Button()->HasCapture());
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
}

TEST_F(BulbShutterTest, MotionShowsThePixelUnderTheMouseInStatusField1)
{
    OpenForButton();
    MotionOverImage(wxPoint(2, 3));
    EXPECT_EQ(Status(1), "RGB:");

    wxBitmap* bitmap = new wxBitmap(8, 6, 24);
    {
        wxMemoryDC dc(*bitmap);
        dc.SetBackground(wxBrush(wxColour(10, 200, 7)));
        dc.Clear();
    }
    m_window->DisplayBitMap(bitmap, nullptr, m_window->m_histogram);
    MotionOverImage(wxPoint(2, 3));
    EXPECT_EQ(Status(1), "RGB:  10,200,  7");
    MotionOverImage(wxPoint(8, 3));
    EXPECT_EQ(Status(1), "RGB:");
    MotionOverImage(wxPoint(2, -1));
    EXPECT_EQ(Status(1), "RGB:");
}

}  // namespace

// The whole press with a real mouse that stays on the button: down fires
// nothing yet, up brings the shutter back to halfway, and that fires the
// body, whose picture arrives and is shown while the mouse has not moved.
TEST_F(BulbShutterTest, RealFullPressTakesThePictureWhileTheMouseStaysOnTheButton)
{
    TempDir downloads;
    OpenForButton();
    m_window->m_downloadDirectory = downloads.Path();
    const wxRect button = ButtonOnScreen();
    ASSERT_FALSE(HasFailure());

    wxUIActionSimulator mouse;
    ASSERT_TRUE(MoveOntoButton(mouse, button));
    mouse.MouseDown();
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_shutterState == kEdsShutterButton_Completely; }));
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: Pressed");
    mouse.MouseUp();
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_shutterState == kEdsShutterButton_Halfway; }));
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: Half-Pressed");

    // The body's shot delay passes on the stand-in's clock; the mouse stays put.
    EXPECT_TRUE(WaitUntil([&] {
        sdksim::AdvanceClock(100);
        return m_window->m_images.GetCount() == 1;
    }));
    EXPECT_EQ(m_window->m_currentImage, 0);
    EXPECT_EQ(m_window->m_shutterState, kEdsShutterButton_Halfway);
    const std::vector<int64_t> states = ShutterStates();
    EXPECT_EQ(std::count(states.begin(), states.end(), kEdsShutterButton_Completely), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), kEdsShutterButton_Off), 0);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

// Motion anywhere in the window but the button lets the shutter go and
// clears the pixel readout: the column and what sits in it, and the status bar.
TEST_F(BulbShutterTest, MotionOverTheColumnOrTheStatusBarLetsTheShutterGo)
{
    OpenForButton();
    const struct
    {
        const char* where;
        wxWindow* window;
    } places[] = {
        {"column", ControlColumn()},
        {"white balance", m_window->m_whiteBalanceChoice},
        {"shutter-release label", m_window->m_shutterReleaseText},
        {"histogram", m_window->m_histogramView},
        {"status bar", m_window->m_statusBar},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.where);
        ASSERT_NE(place.window, nullptr);
        Hover();
        ASSERT_EQ(m_window->m_shutterState, kEdsShutterButton_Halfway);
        m_window->m_statusBar->SetStatusText("RGB: 1,2,3", 1);
        sdksim::ClearCalls();

        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetEventObject(place.window);
        motion.SetPosition(wxPoint(2, 2));
        place.window->GetEventHandler()->ProcessEvent(motion);

        EXPECT_EQ(ShutterStates(), std::vector<int64_t>{kEdsShutterButton_Off});
        EXPECT_EQ(UiUnlocks(), 1u);
        EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
        EXPECT_EQ(Status(1), "RGB:");
    }
}

// The same with a real mouse: from the button up onto the column.
TEST_F(BulbShutterTest, RealMouseFromTheButtonOntoTheColumnLetsTheShutterGo)
{
    OpenForButton();
    const wxRect button = ButtonOnScreen();
    ASSERT_FALSE(HasFailure());

    wxUIActionSimulator mouse;
    ASSERT_TRUE(MoveOntoButton(mouse, button));
    // Above the button, still inside the column.
    mouse.MouseMove(button.GetLeft() + 10, button.GetTop() - 20);
    mouse.MouseMove(button.GetLeft() + 12, button.GetTop() - 30);
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_shutterState == kEdsShutterButton_Off; }));
    EXPECT_EQ(Button()->GetLabel(), "Shutter Release: OFF");
    EXPECT_EQ(Status(1), "RGB:");
}
