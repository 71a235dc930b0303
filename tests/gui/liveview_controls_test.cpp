// The live-view window's controls against what reaches the camera: buttons,
// check boxes, the wheel, double clicks, the pop-up menu, Cmd+D and the
// timed end of an autofocus; real mouse and keys through the toolkit.
#include "gui/liveview_fixture.h"

#include "camera/Clock.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

// Builds the event in memory only; the caller sends it with ProcessEvent, so no pointer moves.
// Event tables match on the id as well as the type, which is why the pane's own id is copied in.
// The coordinates are relative to the pane.
wxMouseEvent MouseEvent(wxEventType type, wxWindow* pane, int x, int y)
{
    wxMouseEvent event(type);
    event.SetEventObject(pane);
    event.SetId(pane->GetId());
    event.m_x = x;
    event.m_y = y;
    return event;
}

// The rotation is counted against a delta of 120 a notch: 120 is one notch away from the user,
// -120 one nearer, 240 two in a single event.
wxMouseEvent Wheel(wxWindow* pane, int rotation)
{
    wxMouseEvent event = MouseEvent(wxEVT_MOUSEWHEEL, pane, 10, 10);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    return event;
}

// Ids in menu order, top level only, so comparing the result with a list checks order and
// completeness together.
std::vector<int> MenuIds(const wxMenu* menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator())
            ids.push_back(item->GetId());
    return ids;
}

}  // namespace

// The rows run in order on one live view and build on each other: each "off" row undoes the "on"
// row before it, and "Zoom off" leaves the zoom at 1, so that the double click on the navigator
// has to write 5 again. Take care when moving or removing a row.
TEST_F(LiveViewTest, EachControlSendsItsOneCommandToTheCamera)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
        // The whole expected log, so an extra command fails the row just as a missing one does.
        // The far steps are the near steps with 0x8000 added: step 3 is 32768 + 3 = 32771.
        std::vector<std::string> traffic;
    } controls[] = {
        {"<<<", [this] { ClickButton(ID_EVF_NEAR3_BUTTON); }, {"cmd 0x103 3"}},
        {"<<", [this] { ClickButton(ID_EVF_NEAR2_BUTTON); }, {"cmd 0x103 2"}},
        {"<", [this] { ClickButton(ID_EVF_NEAR1_BUTTON); }, {"cmd 0x103 1"}},
        {">", [this] { ClickButton(ID_EVF_FAR1_BUTTON); }, {"cmd 0x103 32769"}},
        {">>", [this] { ClickButton(ID_EVF_FAR2_BUTTON); }, {"cmd 0x103 32770"}},
        {">>>", [this] { ClickButton(ID_EVF_FAR3_BUTTON); }, {"cmd 0x103 32771"}},
        {"DoF on", [this] { SetCheckBox(m_evf->m_dofCheckBox, true); }, {"set 0x504 1"}},
        {"DoF off", [this] { SetCheckBox(m_evf->m_dofCheckBox, false); }, {"set 0x504 0"}},
        {"Zoom on", [this] { SetCheckBox(m_evf->m_zoomCheckBox, true); }, {"set 0x507 5"}},
        {"Zoom off", [this] { SetCheckBox(m_evf->m_zoomCheckBox, false); }, {"set 0x507 1"}},
        {"double click on the navigator",
         [this] {
             wxMouseEvent click = MouseEvent(wxEVT_LEFT_DCLICK, m_evf->m_navigator, 50, 50);
             m_evf->m_navigator->GetEventHandler()->ProcessEvent(click);
         },
         {"set 0x507 5"}},
        {"double click outside the frame",
         [this] {
             // Just right of the decoded frame, in the pane or on its edge.
             const int right = m_evf->m_picture->m_bitmap->GetWidth();
             // Columns run from 0 to width - 1, so x = width is the first one past the frame. The
             // empty list demands that the click sends nothing at all.
             wxMouseEvent click = MouseEvent(wxEVT_LEFT_DCLICK, m_evf->m_picture, right, 5);
             m_evf->m_picture->GetEventHandler()->ProcessEvent(click);
         },
         {}},
        {"a notch away over the picture",
         [this] {
             // One notch away must match the ">" button, and one notch nearer, below, the "<"
             // button.
             wxMouseEvent wheel = Wheel(m_evf->m_picture, 120);
             m_evf->m_picture->GetEventHandler()->ProcessEvent(wheel);
         },
         {"cmd 0x103 32769"}},
        {"a notch nearer over the histogram",
         [this] {
             wxMouseEvent wheel = Wheel(m_evf->m_liveHistogram, -120);
             m_evf->m_liveHistogram->GetEventHandler()->ProcessEvent(wheel);
         },
         {"cmd 0x103 1"}},
        {"Cmd+D", [this] { Menu(ID_EVF_LCD_MENU); }, {"set 0x500 3"}},
        {"Camera AF", [this] { Menu(ID_EVF_CAMERA_AF_MENU); }, {"cmd 0x102 0", "set 0x50E 0", "cmd 0x102 1"}},
        {"Live View AF", [this] { Menu(ID_EVF_LIVE_VIEW_AF_MENU); }, {"cmd 0x102 0", "set 0x50E 1", "cmd 0x102 1"}},
    };
    StartLiveView();
    ASSERT_TRUE(TickUntilFrameServed());
    Tick();   // the frame drawn: presses and double clicks now count
    ASSERT_GT(m_evf->m_sensorWidth, 0);
    for (const auto& control : controls)
    {
        // Frames in between may answer busy (after a quick-mode autofocus).
        sdksim::ClearCalls();
        // The log is emptied just before and read as soon as act returns, so earlier rows and
        // frames do not count, and the command must have gone out by then.
        control.act();
        EXPECT_EQ(CameraTraffic(), control.traffic) << control.what;
    }
}

TEST_F(LiveViewTest, AnAutofocusIsStoppedOnTheFirstTickMoreThanThreeSecondsOn)
{
    time_t now = 1267800000;
    // The lambda holds now by reference, so assigning to now moves the clock without any waiting.
    // It has to be cleared while now still exists.
    Clock::SetNowFunction([&] { return now; });
    StartLiveView();
    Menu(ID_EVF_LIVE_VIEW_AF_MENU);
    ASSERT_EQ(m_evf->m_afStartTime, now);
    // Exactly three seconds is still too early: the limit is passed at 4, not reached at 3.
    for (const int seconds : {1, 2, 3})
    {
        now = 1267800000 + seconds;
        sdksim::ClearCalls();
        Tick();
        EXPECT_EQ(CameraTraffic(), std::vector<std::string>{}) << seconds;
    }
    now = 1267800004;
    sdksim::ClearCalls();
    Tick();
    EXPECT_EQ(CameraTraffic(), std::vector<std::string>{"cmd 0x102 0"});
    // Zero stands for no autofocus being timed.
    EXPECT_EQ(m_evf->m_afStartTime, 0);
    Clock::SetNowFunction(nullptr);
}

// The same menu command writes "set 0x500 3" in the table test above. Nothing clears the log
// first, so starting live view must leave no traffic in it either.
TEST_F(LiveViewTest, CmdDDoesNothingOnAFortyD)
{
    StartLiveView("Canon EOS 40D");
    Menu(ID_EVF_LCD_MENU);
    EXPECT_TRUE(CameraTraffic().empty());
}

TEST_F(LiveViewTest, ThePopUpMenuOffersWhatTheCameraCanDo)
{
    const struct
    {
        const char* body;
        bool refuseAutofocus;
        std::vector<int> items;
    } menus[] = {
        {kFiveDMarkII, false, {ID_EVF_MIRROR_MENU, ID_EVF_FOCUS_STACKING_MENU, ID_EVF_CAMERA_AF_MENU,
                               ID_EVF_LIVE_VIEW_AF_MENU, ID_EVF_LCD_MENU}},
        {"Canon EOS 40D", false,
         {ID_EVF_MIRROR_MENU, ID_EVF_FOCUS_STACKING_MENU, ID_EVF_CAMERA_AF_MENU, ID_EVF_LIVE_VIEW_AF_MENU}},
        {kFiveDMarkII, true, {ID_EVF_MIRROR_MENU, ID_EVF_FOCUS_STACKING_MENU, ID_EVF_CAMERA_AF_MENU, ID_EVF_LCD_MENU}},
    };
    for (const auto& menu : menus)
    {
        // Each round needs a fresh camera, since the body and its refusals decide which items
        // appear.
        ResetCamera();
        StartLiveView(menu.body);
        // A static member, so it outlives the window; the end of the round sets it back for the
        // tests that follow.
        CEvfDialog::ms_evfMirror = true;
        // The refusal must be in place before the menu is built, because it is what removes the
        // Live View AF item. It covers only the DoEvfAf command and lasts until ClearFaults, so
        // the Camera AF choice below meets it too.
        if (menu.refuseAutofocus)
            sdksim::FailCall("EdsSendCommand", kEdsErr_CommandUnavailable, sdksim::kAlways,
                             kEdsCameraCommand_DoEvfAf);
        m_evf->BuildPopupMenu();
        ASSERT_NE(m_evf->m_popupMenu, nullptr);
        EXPECT_EQ(MenuIds(m_evf->m_popupMenu), menu.items) << menu.body << menu.refuseAutofocus;
        EXPECT_TRUE(m_evf->m_popupMenu->IsChecked(ID_EVF_MIRROR_MENU));
        // The 40D's menu lacks this item, and asking wxMenu whether a missing id is checked
        // asserts.
        if (m_evf->m_popupMenu->FindItem(ID_EVF_LCD_MENU))
        {
            EXPECT_FALSE(m_evf->m_popupMenu->IsChecked(ID_EVF_LCD_MENU));   // the camera's screen is off
        }

        if (menu.refuseAutofocus)
        {
            // Camera AF falls back to the main window's autofocus shot, live view off meanwhile.
            Menu(ID_EVF_CAMERA_AF_MENU);
            // Both flags are read before the shot is waited for, while live view is still due to
            // come back.
            EXPECT_TRUE(m_window->m_resumeLiveView);
            EXPECT_TRUE(m_window->m_shotInProgress);
            EXPECT_TRUE(WaitForShotEnd());
            // Only the PC bit is compared, as the output device value can hold other bits as well.
            EXPECT_EQ(sdksim::Status(m_body).evfOutputDevice & kEdsEvfOutputDevice_PC,
                      uint32_t(kEdsEvfOutputDevice_PC));
        }
        sdksim::ClearFaults();
        m_evf->Close(false);
        CEvfDialog::ms_evfMirror = false;
    }
}

TEST_F(LiveViewTest, ThePanesWheelIsNotPassedOnToTheWindow)
{
    StartLiveView();
    // A turn of several notches in one event: one small step per notch, and
    // not handled a second time by the window's own wheel entry.
    wxMouseEvent wheel = Wheel(m_evf->m_navigator, 2 * 120);
    // 240 / 120 gives two commands; a second handling by the window would add more and break the
    // exact match.
    m_evf->m_navigator->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(CameraTraffic(), (std::vector<std::string>{"cmd 0x103 32769", "cmd 0x103 32769"}));
}

// For tests that use the real pointer and keyboard, which act on whatever window is on top or has
// the focus.
class LiveViewMouseTest : public LiveViewTest
{
protected:
    // Live view with a frame drawn and the window raised under the pointer.
    void StartWithFrame(const char* body = "Canon EOS 450D")
    {
        StartLiveView(body);
        m_evf->Raise();
        ASSERT_TRUE(TickUntilFrameServed());
        ASSERT_NE(m_evf->m_picture->m_bitmap, nullptr);
        PumpEvents();
        sdksim::ClearCalls();
    }
    // A point of the picture's bitmap on the screen.
    wxPoint OnScreen(int x, int y) const { return m_evf->m_picture->ClientToScreen(wxPoint(x, y)); }
    // Keeps just the zoom position writes, in the order sent: front() is the first, back() the
    // latest. rfind with position 0 tests for a prefix.
    std::vector<std::string> PositionWrites() const
    {
        std::vector<std::string> writes;
        for (const std::string& entry : CameraTraffic())
            if (entry.rfind("set 0x508", 0) == 0)
                writes.push_back(entry);
        return writes;
    }

    wxUIActionSimulator m_sim;
};

TEST_F(LiveViewMouseTest, APressAndADragWriteTheMappedZoomPosition)
{
    StartWithFrame();
    const wxBitmap* frame = m_evf->m_picture->m_bitmap;
    const int w = frame->GetWidth(), h = frame->GetHeight();
    m_sim.MouseMove(OnScreen(w / 2, h / 2));
    // The pointer arrives asynchronously; pressing before it is over the picture could hit
    // something else.
    ASSERT_TRUE(WaitUntil([&] { return m_evf->m_picture->GetScreenRect().Contains(wxGetMousePosition()); }));
    m_sim.MouseDown();
    ASSERT_TRUE(WaitUntil([&] { return !PositionWrites().empty(); }));
    EXPECT_TRUE(m_evf->m_picture->HasCapture());
    // The centre of the 450D's sensor less a tenth of it each way.
    const int zx = 4272 * (w / 2) / w - 427, zy = (h / 2) * 2848 / h - 284;
    // For a 960 x 640 frame, x would be 4272 * 480 / 960 - 427 = 1709 and y 320 * 2848 / 640 - 284
    // = 1140. Multiplying first keeps the integer division from losing the fraction.
    EXPECT_EQ(PositionWrites().front(), "set 0x508 " + std::to_string(zx) + " " + std::to_string(zy));

    // Without this the wait below would end at once on the write made by the press.
    sdksim::ClearCalls();
    m_sim.MouseMove(OnScreen(0, 0));
    ASSERT_TRUE(WaitUntil([&] { return !PositionWrites().empty(); }));
    // The corner less a tenth would be -427, -284, so the position is held at 0.
    EXPECT_EQ(PositionWrites().back(), "set 0x508 0 0");
    m_sim.MouseUp();
    ASSERT_TRUE(WaitUntil([&] { return !m_evf->m_picture->HasCapture(); }));
}

TEST_F(LiveViewMouseTest, LosingTheCaptureEndsTheDrag)
{
    StartWithFrame();
    wxMouseEvent press = MouseEvent(wxEVT_LEFT_DOWN, m_evf->m_picture, 20, 20);
    m_evf->m_picture->GetEventHandler()->ProcessEvent(press);
    ASSERT_TRUE(m_evf->m_picture->HasCapture());
    // The toolkit takes the mouse away (another grab): unhandled, the lost
    // capture asserts.
    wxWindow::GTKHandleCaptureLost();
    PumpEvents();
    EXPECT_FALSE(m_evf->m_picture->HasCapture());
    // An invalid cursor means the pane has none of its own set any more.
    EXPECT_FALSE(m_evf->m_picture->GetCursor().IsOk());
    // The release that follows asserts nothing: nothing is held any more.
    wxMouseEvent release = MouseEvent(wxEVT_LEFT_UP, m_evf->m_picture, 20, 20);
    // wxWidgets asserts when a window releases a mouse it has not captured, so the handler must
    // check first.
    m_evf->m_picture->GetEventHandler()->ProcessEvent(release);
    // A new drag takes the mouse again.
    m_evf->m_picture->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(m_evf->m_picture->HasCapture());
    m_evf->m_picture->GetEventHandler()->ProcessEvent(release);
    EXPECT_FALSE(m_evf->m_picture->HasCapture());
}

// A focused button takes Space as a click and a focused check box as a toggle. The window must get
// the key first, or there would be a second shot or a changed zoom.
TEST_F(LiveViewMouseTest, SpaceReleasesOnceWhateverHasTheFocus)
{
    StartWithFrame("Canon EOS 40D");
    for (const int id : {ID_EVF_RELEASE_BUTTON, ID_EVF_ZOOM_CHECKBOX})
    {
        wxWindow* control = m_evf->FindWindow(id);
        ASSERT_NE(control, nullptr);
        control->SetFocus();
        // The simulated key goes to the focused window, and focus can change late.
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == control; })) << id;
        sdksim::ClearCalls();
        m_sim.Char(' ');
        ASSERT_TRUE(WaitUntil([&] { return ShotCommands() > 0; })) << id;
        ASSERT_TRUE(WaitForShotEnd()) << id;
        // Gives a second release still in the queue the chance to show before the count.
        PumpEvents();
        EXPECT_EQ(ShotCommands(), 1u) << id;
        EXPECT_FALSE(m_evf->m_zoomCheckBox->GetValue()) << id;
    }
}

TEST_F(LiveViewMouseTest, EscClosesTheWindowWithAButtonFocused)
{
    StartWithFrame("Canon EOS 40D");
    wxWindow* release = m_evf->FindWindow(ID_EVF_RELEASE_BUTTON);
    ASSERT_NE(release, nullptr);
    release->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == release; }));
    m_sim.Char(WXK_ESCAPE);
    // The window is still read after this, so closing has to hide it and stop its timer without
    // destroying it.
    ASSERT_TRUE(WaitUntil([&] { return !m_evf->m_running; }));
    EXPECT_FALSE(m_evf->IsShown());
    EXPECT_FALSE(m_evf->m_timer.IsRunning());
    // Closed, not released: the key never reached the focused button.
    EXPECT_EQ(ShotCommands(), 0u);
}
