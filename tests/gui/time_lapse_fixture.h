#pragma once
// Shared set-up of the time-lapse tests: the real main window on the
// stand-in, the program's clock on the stand-in's, and the dialog opened
// through Camera > Time lapse... but driven from the modal hook in place of
// its modal loop: initialised, its timer stopped, every tick given by hand
// after the stand-in's clock has moved on.

#include "gui/dialog_driver.h"
#include "gui/shot_workflow_fixture.h"

#include "timelapse/TimeLapseDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>

class TimeLapseTest : public ShotWorkflowTest
{
protected:
    // 5 March 2010, 14:40:00 UTC.
    static constexpr int64_t kClockStart = 1267800000;

    void SetUp() override
    {
        ShotWorkflowTest::SetUp();
        sdksim::UseSimulatedClock(kClockStart);
        Clock::SetNowFunction([] { return time_t(sdksim::ClockNowMs() / 1000); });
    }

    void TearDown() override
    {
        ShotWorkflowTest::TearDown();
        Clock::SetNowFunction(nullptr);
    }

    // Opens the dialog from the menu and runs `drive` on it; the dialog then
    // ends as by Close. Message boxes shown meanwhile go to m_boxHandler
    // first (-1 there: the recorder's queue and defaults).
    void RunDialog(const std::function<void(CTimeLapseDlg&)>& drive)
    {
        m_boxes.SetHandler([this, drive](wxDialog* dialog) {
            auto* timeLapse = dynamic_cast<CTimeLapseDlg*>(dialog);
            if (!timeLapse)
                return m_boxHandler ? m_boxHandler(dialog) : -1;
            m_dlg = timeLapse;
            timeLapse->InitDialog();
            timeLapse->m_timer.Stop();
            drive(*timeLapse);
            m_dlg = nullptr;
            return int(wxID_CANCEL);
        });
        Command(ID_TIME_LAPSE_MENU);
        m_boxes.SetHandler(nullptr);
    }

    // One tick of the dialog; a frame it fires is waited for until its shot
    // command has reached the camera (the release runs on a thread).
    void Tick()
    {
        const size_t commands = ShotCommands();
        const int taken = m_dlg->m_framesTaken;
        wxTimerEvent tick(m_dlg->m_timer);
        m_dlg->OnTimer(tick);
        if (m_dlg->m_framesTaken > taken && m_window->m_shotInProgress)
        {
            EXPECT_TRUE(WaitUntil([&] { return ShotCommands() > commands; }));
        }
    }

    // The camera's events handled by the main window, twice over for the
    // events that handling brings.
    void Settle()
    {
        for (int round = 0; round < 3; ++round)
        {
            sdksim::WaitUntilEventsDelivered();
            PumpEvents();
        }
    }

    // One second on the stand-in's clock, what it brought handled, a tick.
    void Second()
    {
        sdksim::AdvanceClock(1000);
        Settle();
        Tick();
    }

    void Seconds(int count)
    {
        for (int second = 0; second < count; ++second)
            Second();
    }

    // Seconds until the condition holds, at most `limit`.
    bool RunUntil(const std::function<bool()>& condition, int limit = 120)
    {
        for (int second = 0; second < limit && !condition(); ++second)
            Second();
        return condition();
    }

    void Click(int id)
    {
        ClickButton(*m_dlg, id);
    }

    // Start, and the release of a frame it fires at once reaching the camera.
    void Start()
    {
        const size_t commands = ShotCommands();
        Click(CTimeLapseDlg::ID_START_BUTTON);
        if (m_dlg->m_framesTaken > 0 && m_window->m_shotInProgress)
        {
            EXPECT_TRUE(WaitUntil([&] { return ShotCommands() > commands; }));
        }
    }

    void SetFrames(int frames, int interval)
    {
        m_dlg->m_numFramesSpin->SetValue(frames);
        m_dlg->m_intervalSpin->SetValue(interval);
    }

    void SetBulbLength(int hours, int minutes, int seconds)
    {
        m_dlg->m_bulbHourChoice->SetSelection(hours);
        m_dlg->m_bulbMinuteChoice->SetSelection(minutes);
        m_dlg->m_bulbSecondChoice->SetSelection(seconds);
    }

    // The status line without its time of day.
    wxString StatusLine() const
    {
        return m_dlg->m_statusText->GetLabel().Mid(10);
    }

    bool Completed() const { return !m_dlg->m_running && !m_window->m_shotInProgress; }

    CTimeLapseDlg* m_dlg = nullptr;
    std::function<int(wxDialog*)> m_boxHandler;
};
