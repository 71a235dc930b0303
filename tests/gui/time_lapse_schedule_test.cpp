// Where a time-lapse series puts its due times on the real main window and
// the stand-in: a start time already past starts on the grid of the moment
// Start is pressed, and a frame uncounted because the camera shut down
// keeps the grid's next due time.
#include "time_lapse_fixture.h"

#include <vector>

namespace {

const wxString kReconnectQuestion = "Camera is not connected.\nDo you wish to reconnect?";

}  // namespace

class TimeLapseScheduleTest : public TimeLapseTest
{
protected:
    void TearDown() override
    {
        sdksim::ClearFaults();
        TimeLapseTest::TearDown();
    }

    // The chosen start: the day before the stand-in's clock, at 00:00:00.
    void ChooseStartTheDayBefore(CTimeLapseDlg& dlg)
    {
        dlg.m_startModeRadioBox->SetSelection(1);
        wxCommandEvent startMode(wxEVT_RADIOBOX, CTimeLapseDlg::ID_START_MODE_RADIOBOX);
        startMode.SetInt(1);
        dlg.GetEventHandler()->ProcessEvent(startMode);
        ASSERT_FALSE(dlg.m_startNow);
        wxDateTime day = dlg.m_startDatePicker->GetValue();
        day.Subtract(wxDateSpan::Day());
        dlg.m_startDatePicker->SetValue(day);
        dlg.m_startHourChoice->SetSelection(0);
        dlg.m_startMinuteChoice->SetSelection(0);
        dlg.m_startSecondChoice->SetSelection(0);
    }
};

TEST_F(TimeLapseScheduleTest, AStartTimeAlreadyPastStartsAtOnceOnTheGridOfNow)
{
    OpenOn(kFiveDMarkII);
    std::vector<time_t> fired;
    RunDialog([&](CTimeLapseDlg& dlg) {
        SetFrames(3, 10);
        ChooseStartTheDayBefore(dlg);
        const time_t pressed = Clock::Now();
        Start();
        // The first frame at once, due times counted from the press.
        EXPECT_EQ(dlg.m_startTime, pressed);
        EXPECT_EQ(dlg.m_framesTaken, 1);
        EXPECT_EQ(dlg.m_nextShotTime, pressed + 10);
        EXPECT_EQ(StatusLine().utf8_string(), "Taking photo 1, 2 shots remaining - running");
        fired.push_back(Clock::Now());
        // No frame to catch up: the later ones come 10 s apart.
        EXPECT_TRUE(RunUntil([&] {
            if (size_t(dlg.m_framesTaken) > fired.size())
                fired.push_back(Clock::Now());
            return Completed();
        }));
        EXPECT_EQ(StatusLine(), "Sequence completed, 3 shots taken");
        EXPECT_EQ(fired, (std::vector<time_t>{pressed, pressed + 10, pressed + 20}));
    });
    EXPECT_EQ(ShotCommands(), 3u);
}

TEST_F(TimeLapseScheduleTest, AFrameUncountedAtAShutdownKeepsTheNextDueTimeOnTheGrid)
{
    sdksim::SetShotDelay(2500);
    OpenOn(kFiveDMarkII);
    time_t askedAt = 0;
    m_boxHandler = [&](wxDialog*) {
        if (m_boxes.Dialogs().back().message == kReconnectQuestion)
        {
            askedAt = Clock::Now();
            sdksim::SwitchOn(kFiveDMarkII);
            return int(wxID_YES);
        }
        return -1;
    };
    time_t started = 0;
    RunDialog([&](CTimeLapseDlg& dlg) {
        SetFrames(3, 5);
        Start();
        started = dlg.m_startTime;
        ASSERT_EQ(ShotCommands(), 1u);
        ASSERT_EQ(dlg.m_nextShotTime, started + 5);
        sdksim::ShutDown(kFiveDMarkII);
        Settle();
        ASSERT_FALSE(dlg.m_takingPhoto);
        EXPECT_EQ(dlg.m_framesTaken, 0);
        EXPECT_EQ(dlg.m_framesRemaining, 3);
        // The shot did start: its slot is spent, and the frame taken again
        // is the grid's next one, not one due at once.
        EXPECT_EQ(dlg.m_nextShotTime, started + 5);
        EXPECT_TRUE(RunUntil([&] { return Completed(); }));
        EXPECT_EQ(StatusLine(), "Sequence completed, 3 shots taken");
    });
    m_boxHandler = nullptr;
    EXPECT_EQ(askedAt, started + 5);
    EXPECT_EQ(m_window->m_images.GetCount(), 3u);
}
