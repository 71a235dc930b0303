// Camera > Time lapse... on the real main window and the stand-in: the offer
// to reconnect without a camera, the dialog's opening values and enabled
// rows per body, the values handed back, the start and end rows following
// their radio buttons, and closing with its question in a real modal run.
#include "time_lapse_fixture.h"

#include "timelapse/TimeLapseRules.h"

#include <vector>

namespace {

// Set beside kFiveDMarkII in the opening test: kFortyD is expected with the bulb row enabled,
// kTwentyD with it disabled and the shorter title.
const char* const kFortyD = "Canon EOS 40D";
const char* const kTwentyD = "Canon EOS 20D";

using TimeLapseLauncherTest = TimeLapseTest;

// RunDialog hands every box that is not the time-lapse dialog to m_boxHandler, so the question and
// the failure box that may follow it are both answered by the lambda below. In all three cases the
// menu command ends without the dialog: even a reconnection that works only leaves the camera
// connected, and the menu has to be chosen again.
TEST_F(TimeLapseLauncherTest, WithoutACameraOffersToReconnectAndOpensNothing)
{
    const struct
    {
        const char* situation;
        int answer;
        // Also true for the declined case, so that a camera is there to be found and only the No
        // keeps the window unconnected.
        bool cameraBack;  // the body attached again before the answer
        std::vector<wxString> messages;
        bool connected;
    } cases[] = {
        {"declined", wxID_NO, true, {"Camera is not connected.\nDo you wish to reconnect?"}, false},
        {"accepted, no camera",
         wxID_YES,
         false,
         {"Camera is not connected.\nDo you wish to reconnect?", "Unable to connect to camera"},
         false},
        {"accepted, camera back", wxID_YES, true, {"Camera is not connected.\nDo you wish to reconnect?"}, true},
    };
    for (const auto& c : cases)
    {
        ResetCamera();
        Open();
        // The whole case rests on a window that came up without a camera, hence an assertion. The
        // boxes recorded up to here are then dropped, so that Messages() holds just what the menu
        // command brings.
        ASSERT_EQ(m_window->m_cameraObject, nullptr) << c.situation;
        m_boxes.Clear();
        bool opened = false;
        m_boxHandler = [&](wxDialog*) {
            // Attached while the question is still up, so the window opens without a camera but
            // the attempt that follows a Yes finds one. When no camera comes back the lambda runs
            // twice, and the failure box gets the same wxID_YES.
            if (c.cameraBack)
                sdksim::AttachCamera(kFiveDMarkII);
            return c.answer;
        };
        // Runs only if the menu command gets as far as showing the dialog, which makes the flag
        // the proof that it did not.
        RunDialog([&](CTimeLapseDlg&) { opened = true; });
        m_boxHandler = nullptr;

        EXPECT_FALSE(opened) << c.situation;
        EXPECT_EQ(Messages(), c.messages) << c.situation;
        EXPECT_EQ(m_window->m_cameraObject != nullptr, c.connected) << c.situation;
        EXPECT_EQ(m_window->m_timeLapseDlg, nullptr) << c.situation;
    }
}

// The expectations sit in the lambda given to RunDialog and would be skipped in silence if the
// dialog never came up. That is why `opened` is checked once the run is over.
TEST_F(TimeLapseLauncherTest, OpensWithTheStoredScheduleTheClockAndTheBodysBulbRow)
{
    const struct
    {
        const char* body;
        const char* title;
        bool bulbRow;
    } cases[] = {
        {kFiveDMarkII, "Time lapse/bulb shooting", true},
        {kFortyD, "Time lapse/bulb shooting", true},
        {kTwentyD, "Time Lapse", false},
    };
    for (const auto& c : cases)
    {
        ResetCamera();
        // Set again for each body, because both time rows and the status line are compared with
        // the exact second the dialog opens at.
        sdksim::UseSimulatedClock(kClockStart);
        OpenOn(c.body);
        bool opened = false;
        RunDialog([&](CTimeLapseDlg& dlg) {
            opened = true;
            // While the dialog is up the main window points to it, and its message boxes take it
            // as their parent. Both pointers must be put back afterwards, the parent to the main
            // window itself, or they would outlive the dialog.
            EXPECT_EQ(m_window->m_timeLapseDlg, &dlg);
            EXPECT_EQ(m_window->m_messageParent, &dlg);
            EXPECT_EQ(dlg.GetTitle(), c.title);
            // The test writes none of the window's time-lapse members, so 10 frames, 30 seconds
            // and a bulb length of one second are the values a new window starts with.
            EXPECT_EQ(dlg.m_numFramesSpin->GetValue(), 10);
            EXPECT_EQ(dlg.m_intervalSpin->GetValue(), 30);
            EXPECT_EQ(dlg.m_bulbHourChoice->GetStringSelection(), "00");
            EXPECT_EQ(dlg.m_bulbMinuteChoice->GetStringSelection(), "00");
            EXPECT_EQ(dlg.m_bulbSecondChoice->GetStringSelection(), "01");
            for (wxChoice* bulb : {dlg.m_bulbHourChoice, dlg.m_bulbMinuteChoice, dlg.m_bulbSecondChoice})
                EXPECT_EQ(bulb->IsEnabled(), c.bulbRow);

            // 14:40:00 on 5 March 2010 by the stand-in's clock, in both rows.
            for (wxChoice* hour : {dlg.m_startHourChoice, dlg.m_endHourChoice})
                EXPECT_EQ(hour->GetStringSelection(), "14");
            for (wxChoice* minute : {dlg.m_startMinuteChoice, dlg.m_endMinuteChoice})
                EXPECT_EQ(minute->GetStringSelection(), "40");
            for (wxChoice* second : {dlg.m_startSecondChoice, dlg.m_endSecondChoice})
                EXPECT_EQ(second->GetStringSelection(), "00");
            for (wxDatePickerCtrl* date : {dlg.m_startDatePicker, dlg.m_endDatePicker})
                EXPECT_EQ(date->GetValue().FormatISODate(), "2010-03-05");

            EXPECT_EQ(dlg.m_startModeRadioBox->GetSelection(), 0);
            EXPECT_TRUE(dlg.m_numFramesRadio->GetValue());
            EXPECT_FALSE(dlg.m_endTimeRadio->GetValue());
            // The vector's type has to be spelled out: the row mixes date pickers and choices, and
            // a bare braced list of different pointer types has no common element type for the
            // loop.
            for (wxWindow* off : std::vector<wxWindow*>{dlg.m_startDatePicker, dlg.m_startHourChoice,
                                                        dlg.m_startMinuteChoice, dlg.m_startSecondChoice,
                                                        dlg.m_endDatePicker, dlg.m_endHourChoice,
                                                        dlg.m_endMinuteChoice, dlg.m_endSecondChoice})
                EXPECT_FALSE(off->IsEnabled()) << off->GetId();
            for (wxWindow* on : std::vector<wxWindow*>{dlg.m_startModeRadioBox, dlg.m_numFramesRadio,
                                                       dlg.m_numFramesSpin, dlg.m_endTimeRadio, dlg.m_intervalSpin,
                                                       dlg.m_startButton})
                EXPECT_TRUE(on->IsEnabled()) << on->GetId();
            EXPECT_EQ(dlg.m_startButton->GetLabel(), "Start");

            // Empty until the first tick.
            EXPECT_EQ(dlg.m_statusText->GetLabel(), "");
            // RunDialog has stopped the timer, so this tick is the first one, and the clock has
            // not moved since the opening. The label is read whole here; elsewhere StatusLine()
            // cuts the first ten characters, which are "14:40:00: ".
            Tick();
            EXPECT_EQ(dlg.m_statusText->GetLabel(), "14:40:00: Sequence stopped, 0 shots taken");
        });
        EXPECT_TRUE(opened) << c.body;
        EXPECT_EQ(m_window->m_timeLapseDlg, nullptr) << c.body;
        EXPECT_EQ(m_window->m_messageParent, m_window) << c.body;
        // The recorder lists the time-lapse dialog along with the message boxes, so a single entry
        // of that class means that no box was shown.
        EXPECT_TRUE(Messages().size() == 1 && m_boxes.Dialogs()[0].className == "CTimeLapseDlg") << c.body;
    }
}

// Controls are mostly looked up by id instead of through the dialog's members, which ties each id
// to the right kind of control. An ASSERT that fails in the lambda leaves only the lambda;
// RunDialog still ends the dialog in the usual way.
TEST_F(TimeLapseLauncherTest, ControlsCarryTheirIdsItemsAndRanges)
{
    OpenOn(kFiveDMarkII);
    RunDialog([&](CTimeLapseDlg& dlg) {
        EXPECT_EQ(dlg.GetId(), ID_TIME_LAPSE_DIALOG);
        const struct
        {
            int id;
            unsigned items;
        } choices[] = {
            {CTimeLapseDlg::ID_START_HOUR_CHOICE, 24},   {CTimeLapseDlg::ID_START_MINUTE_CHOICE, 60},
            {CTimeLapseDlg::ID_START_SECOND_CHOICE, 60}, {CTimeLapseDlg::ID_END_HOUR_CHOICE, 24},
            {CTimeLapseDlg::ID_END_MINUTE_CHOICE, 60},   {CTimeLapseDlg::ID_END_SECOND_CHOICE, 60},
            {CTimeLapseDlg::ID_BULB_HOUR_CHOICE, 24},    {CTimeLapseDlg::ID_BULB_MINUTE_CHOICE, 60},
            {CTimeLapseDlg::ID_BULB_SECOND_CHOICE, 60},
        };
        for (const auto& c : choices)
        {
            // Null both when the id is missing and when it belongs to another kind of control, so
            // one assertion covers the two before the pointer is used.
            auto* choice = dynamic_cast<wxChoice*>(dlg.FindWindow(c.id));
            ASSERT_NE(choice, nullptr) << c.id;
            ASSERT_EQ(choice->GetCount(), c.items) << c.id;
            EXPECT_EQ(choice->GetString(0), "00") << c.id;
            // With 24 items the last must read "23", with 60 items "59": the index of an item is
            // its number. SetBulbLength depends on this when it passes hours, minutes and seconds
            // as selections.
            EXPECT_EQ(choice->GetString(c.items - 1), wxString::Format("%02u", c.items - 1)) << c.id;
        }
        const struct
        {
            int id;
            int min, max;
        } spins[] = {
            {CTimeLapseDlg::ID_NUM_FRAMES_SPINCTRL, 1, 100000},
            {CTimeLapseDlg::ID_INTERVAL_SPINCTRL, 1, 10000},
        };
        for (const auto& c : spins)
        {
            auto* spin = dynamic_cast<wxSpinCtrl*>(dlg.FindWindow(c.id));
            ASSERT_NE(spin, nullptr) << c.id;
            EXPECT_EQ(spin->GetMin(), c.min) << c.id;
            EXPECT_EQ(spin->GetMax(), c.max) << c.id;
        }
        const struct
        {
            int id;
            const char* label;
        } labelled[] = {
            {CTimeLapseDlg::ID_NUM_FRAMES_RADIOBUTTON, "Number of frames:"},
            {CTimeLapseDlg::ID_SET_END_TIME_RADIOBUTTON, "Set end date and time"},
            {CTimeLapseDlg::ID_CLOSE_BUTTON, "Close"},
            {CTimeLapseDlg::ID_START_BUTTON, "Start"},
        };
        for (const auto& c : labelled)
        {
            wxWindow* control = dlg.FindWindow(c.id);
            ASSERT_NE(control, nullptr) << c.id;
            EXPECT_EQ(control->GetLabel(), c.label) << c.id;
        }
        EXPECT_EQ(dlg.m_startModeRadioBox->GetId(), CTimeLapseDlg::ID_START_MODE_RADIOBOX);
        EXPECT_EQ(dlg.m_startModeRadioBox->GetString(1), "Set start date and time");
        EXPECT_NE(dlg.FindWindow(CTimeLapseDlg::ID_START_DATE_PICKER), nullptr);
        EXPECT_NE(dlg.FindWindow(CTimeLapseDlg::ID_END_DATE_PICKER), nullptr);
        EXPECT_EQ(dlg.m_statusText->GetParent()->GetId(), CTimeLapseDlg::ID_STATUS_PANEL);
        EXPECT_EQ(dlg.GetDefaultItem(), dlg.m_startButton);
        // Escape is thereby routed through the Close button and meets the same question while a
        // series runs; the closing test below relies on that.
        EXPECT_EQ(dlg.GetEscapeId(), CTimeLapseDlg::ID_CLOSE_BUTTON);

        // The panel holds the widest line the tick writes.
        dlg.m_statusText->SetLabel(LongestStatusLine());
        EXPECT_LE(dlg.m_statusText->GetSize().x, dlg.m_statusText->GetParent()->GetClientSize().x);
    });
}

// The two kinds of value come back under different rules. Frames and interval change only if Start
// took them, so typed values are lost when the dialog is closed without it. The bulb length is
// handed back in every case, already clamped, even if nothing was touched.
TEST_F(TimeLapseLauncherTest, HandsBackWhatStartTookAndTheClampedBulbLength)
{
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 01, 02 and 05. The three choices reach at
    // most 23:59:59, which is 86399 seconds, so 100000 is cut to that and -20 is raised to 0.
    const struct
    {
        const char* situation;
        int storedBulb;
        const char* shownBulb;  // hours, minutes, seconds
        int typedFrames;        // 0: nothing typed
        bool start;
        int framesBack, intervalBack, bulbBack;
    } cases[] = {
        {"nothing typed", 3725, "010205", 0, false, 25, 7, 3725},
        {"typed, never started", 3725, "010205", 40, false, 25, 7, 3725},
        {"typed and started", 3725, "010205", 40, true, 40, 3, 3725},
        {"a stored length past a day", 100000, "235959", 0, false, 25, 7, 86399},
        {"a negative stored length", -20, "000000", 0, false, 25, 7, 0},
    };
    for (const auto& c : cases)
    {
        ResetCamera();
        sdksim::UseSimulatedClock(kClockStart);
        OpenOn(kFiveDMarkII);
        // Written before the menu command, because the dialog fills its controls from these
        // members as it opens. 25 and 7 differ from the opening defaults of 10 and 30, so a
        // default slipping through would be noticed.
        m_window->m_timeLapseNumFrames = 25;
        m_window->m_timeLapseInterval = 7;
        m_window->m_timeLapseBulbExpTime = c.storedBulb;
        RunDialog([&](CTimeLapseDlg& dlg) {
            EXPECT_EQ(dlg.m_numFramesSpin->GetValue(), 25) << c.situation;
            const wxString bulb = dlg.m_bulbHourChoice->GetStringSelection() +
                                  dlg.m_bulbMinuteChoice->GetStringSelection() +
                                  dlg.m_bulbSecondChoice->GetStringSelection();
            EXPECT_EQ(bulb, c.shownBulb) << c.situation;
            // Typing always sets the interval to 3 as well, so a row that types but does not start
            // must still hand back 7.
            if (c.typedFrames)
                SetFrames(c.typedFrames, 3);
            if (c.start)
                Start();
        });
        // RunDialog ends the dialog with wxID_CANCEL, even in the row whose series has just been
        // started; the values are expected back in spite of that result.
        EXPECT_EQ(m_window->m_timeLapseNumFrames, c.framesBack) << c.situation;
        EXPECT_EQ(m_window->m_timeLapseInterval, c.intervalBack) << c.situation;
        EXPECT_EQ(m_window->m_timeLapseBulbExpTime, c.bulbBack) << c.situation;
        // A frame fired before the close still ends with its picture.
        EXPECT_TRUE(WaitUntil([&] {
            // The shot ends by the simulated clock, which stands still unless moved, so the
            // condition itself pushes it on by a tenth of a second each time it is tried. Waiting
            // alone would never see the shot finish. Rows without a shot pass at the first try.
            sdksim::AdvanceClock(100);
            return !m_window->m_shotInProgress;
        })) << c.situation;
    }
}

TEST_F(TimeLapseLauncherTest, StartAndEndRowsFollowTheirRadioButtons)
{
    OpenOn(kFiveDMarkII);
    RunDialog([&](CTimeLapseDlg& dlg) {
        const std::vector<wxWindow*> startRow = {dlg.m_startDatePicker, dlg.m_startHourChoice,
                                                 dlg.m_startMinuteChoice, dlg.m_startSecondChoice};
        const std::vector<wxWindow*> endRow = {dlg.m_endDatePicker, dlg.m_endHourChoice, dlg.m_endMinuteChoice,
                                               dlg.m_endSecondChoice};
        // The frame count has no argument of its own because its state follows from the others: it
        // is open exactly when no end time is chosen and no series runs. During a run `end` is
        // false too, and only m_running accounts for the closed field.
        auto expectRows = [&](bool start, bool end, const char* when) {
            for (wxWindow* w : startRow)
                EXPECT_EQ(w->IsEnabled(), start) << when;
            for (wxWindow* w : endRow)
                EXPECT_EQ(w->IsEnabled(), end) << when;
            EXPECT_EQ(dlg.m_numFramesSpin->IsEnabled(), !end && !dlg.m_running) << when;
        };

        // Setting the selection from code sends no event in wxWidgets, so the event a user's click
        // would cause is built by hand, with the chosen index in its int. The radio buttons below
        // need the same two steps.
        dlg.m_startModeRadioBox->SetSelection(1);
        wxCommandEvent startMode(wxEVT_RADIOBOX, CTimeLapseDlg::ID_START_MODE_RADIOBOX);
        startMode.SetInt(1);
        dlg.GetEventHandler()->ProcessEvent(startMode);
        EXPECT_FALSE(dlg.m_startNow);
        expectRows(true, false, "set start");

        dlg.m_endTimeRadio->SetValue(true);
        wxCommandEvent endMode(wxEVT_RADIOBUTTON, CTimeLapseDlg::ID_SET_END_TIME_RADIOBUTTON);
        dlg.GetEventHandler()->ProcessEvent(endMode);
        EXPECT_TRUE(dlg.m_useEndTime);
        // The test never clears this button: the two belong to one radio group, so setting the
        // other one has done it.
        EXPECT_FALSE(dlg.m_numFramesRadio->GetValue());
        expectRows(true, true, "set end");

        dlg.m_numFramesRadio->SetValue(true);
        wxCommandEvent framesMode(wxEVT_RADIOBUTTON, CTimeLapseDlg::ID_NUM_FRAMES_RADIOBUTTON);
        dlg.GetEventHandler()->ProcessEvent(framesMode);
        EXPECT_FALSE(dlg.m_useEndTime);
        expectRows(true, false, "frames again");

        // A running series holds every schedule input; Stop gives them back.
        Start();
        expectRows(false, false, "running");
        for (wxWindow* w : std::vector<wxWindow*>{dlg.m_startModeRadioBox, dlg.m_numFramesRadio, dlg.m_endTimeRadio,
                                                  dlg.m_intervalSpin, dlg.m_numFramesSpin})
            EXPECT_FALSE(w->IsEnabled()) << w->GetId();
        EXPECT_EQ(dlg.m_startButton->GetLabel(), "Stop");
        // The same button stops the series. Click is used instead of Start(), which would wait for
        // a new shot command if a frame were still in progress, and stopping sends none.
        Click(CTimeLapseDlg::ID_START_BUTTON);
        // The rows return to what the radio buttons say and not to their state at opening: the
        // start row is open again because a set start time is still chosen.
        expectRows(true, false, "stopped");
        EXPECT_EQ(dlg.m_startButton->GetLabel(), "Start");
    });
}

// Closing asks while a series runs, in the dialog's own modal loop
// (EndModal needs one).
TEST_F(TimeLapseLauncherTest, ClosingWhileRunningAsksAndNoKeepsItOpen)
{
    // RunDialog cannot serve here, since it answers for the dialog without entering its modal
    // loop. The menu command is given twice, once to close an idle dialog and once to close a
    // running one in three ways: the Close button, the window's own Close and the Escape key.
    OpenOn(kFiveDMarkII);
    const wxString question = "Do you wish to cancel the current time lapse sequence?";
    std::vector<bool> stillOpen;
    std::vector<int> answers = {wxID_NO, wxID_NO, wxID_YES};
    size_t asked = 0;
    // Past the third answer every question gets a Yes, so a surplus one cannot read beyond the
    // vector or keep the dialog open. `asked` would stay at 3 then, but the list of questions
    // compared at the end would be too long.
    m_boxHandler = [&](wxDialog*) { return asked < answers.size() ? answers[asked++] : int(wxID_YES); };
    int idleRuns = 0;

    m_boxes.SetHandler([&](wxDialog* dialog) {
        auto* dlg = dynamic_cast<CTimeLapseDlg*>(dialog);
        if (!dlg)
            return m_boxHandler(dialog);
        // The handler runs before the modal loop, so the steps are queued for the loop to carry
        // out. `dlg` is captured by value because that local is gone by then; the locals of the
        // test outlive both runs.
        dlg->CallAfter([&, dlg] {
            if (idleRuns++ == 0)
            {
                // Idle: the Close button ends the run at once.
                wxCommandEvent close(wxEVT_BUTTON, CTimeLapseDlg::ID_CLOSE_BUTTON);
                dlg->GetEventHandler()->ProcessEvent(close);
                return;
            }
            // m_dlg is set only by RunDialog and is null here, so the fixture's Start and Click
            // cannot be used and the events go straight to the dialog.
            wxCommandEvent start(wxEVT_BUTTON, CTimeLapseDlg::ID_START_BUTTON);
            dlg->GetEventHandler()->ProcessEvent(start);
            wxCommandEvent close(wxEVT_BUTTON, CTimeLapseDlg::ID_CLOSE_BUTTON);
            dlg->GetEventHandler()->ProcessEvent(close);
            // The first No has to leave both the modal loop and the series going. The second entry
            // says the same of Close(), and the third question, brought by Escape, is the one
            // answered Yes.
            stillOpen.push_back(dlg->IsModal() && dlg->m_running);
            dlg->Close();
            stillOpen.push_back(dlg->IsModal() && dlg->m_running);
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            dlg->GetEventHandler()->ProcessEvent(escape);
            if (dlg->IsModal())
                dlg->EndModal(wxID_ABORT);  // the key did nothing: end the run all the same
        });
        // With wxID_NONE the hook does not answer for the dialog, which goes on to be shown and
        // enters its loop.
        return int(wxID_NONE);
    });
    Command(ID_TIME_LAPSE_MENU);
    EXPECT_EQ(m_window->m_timeLapseDlg, nullptr);
    EXPECT_TRUE(m_boxes.Messages().size() == 1);

    m_boxes.Clear();
    Command(ID_TIME_LAPSE_MENU);
    m_boxes.SetHandler(nullptr);
    EXPECT_EQ(stillOpen, (std::vector<bool>{true, true}));
    EXPECT_EQ(asked, 3u);
    std::vector<wxString> questions;
    // The dialog's own entry carries an empty message; leaving it out keeps just the questions, in
    // the order they were asked.
    for (const wxString& message : Messages())
        if (!message.empty())
            questions.push_back(message);
    EXPECT_EQ(questions, std::vector<wxString>(3, question));
    EXPECT_EQ(m_window->m_timeLapseDlg, nullptr);
    // The dialog has been closed over the frame that Start fired, so the clock is moved until that
    // shot is over and the test does not end in the middle of it.
    EXPECT_TRUE(WaitUntil([&] {
        sdksim::AdvanceClock(100);
        return !m_window->m_shotInProgress;
    }));
}

}  // namespace
