#pragma once
// Shared set-up of the live-view window tests: the real main window on a
// simulated body, the live-view window started by the Live View command,
// its frame timer stopped so each test ticks it by calling OnTimer, and the
// window's settings (statics) put back afterwards.

#include "gui/shot_workflow_fixture.h"

#include "image/MyBitmapStatic.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/VarlenIds.h"

#include <wx/checkbox.h>

#include <cstdio>
#include <string>
#include <vector>

class LiveViewTest : public ShotWorkflowTest
{
protected:
    void SetUp() override
    {
        ShotWorkflowTest::SetUp();
        m_windowPos = CEvfDialog::ms_windowPos;
        m_interval = CEvfDialog::ms_evfIntervalInMS;
        m_mirror = CEvfDialog::ms_evfMirror;
        m_showControls = CEvfDialog::ms_showControls;
        m_curves = {CEvfDialog::ms_evfIntensity, CEvfDialog::ms_evfRed, CEvfDialog::ms_evfGreen,
                    CEvfDialog::ms_evfBlue};
        m_stackShots = CEvfDialog::ms_focusStackingNumShots;
        m_stackSteps = CEvfDialog::ms_focusStackingSteps;
    }
    void TearDown() override
    {
        if (m_window && m_window->m_evfDlg && m_window->m_evfDlg->m_running)
            m_window->m_evfDlg->Close(false);
        ShotWorkflowTest::TearDown();
        sdksim::ClearFaults();
        CEvfDialog::ms_windowPos = m_windowPos;
        CEvfDialog::ms_evfIntervalInMS = m_interval;
        CEvfDialog::ms_evfMirror = m_mirror;
        CEvfDialog::ms_showControls = m_showControls;
        CEvfDialog::ms_evfIntensity = m_curves[0];
        CEvfDialog::ms_evfRed = m_curves[1];
        CEvfDialog::ms_evfGreen = m_curves[2];
        CEvfDialog::ms_evfBlue = m_curves[3];
        CEvfDialog::ms_focusStackingNumShots = m_stackShots;
        CEvfDialog::ms_focusStackingSteps = m_stackSteps;
    }

    // Connected to `body`, live view started through the menu command, the
    // timer stopped: frames come only from Tick().
    CEvfDialog* StartLiveView(const char* body = kFiveDMarkII)
    {
        OpenOn(body);
        Command(ID_MENU_LIVE_VIEW);
        m_evf = m_window->m_evfDlg;
        EXPECT_TRUE(m_evf->m_running) << body;
        m_evf->m_timer.Stop();
        PumpEvents();
        sdksim::ClearCalls();
        return m_evf;
    }

    void Tick()
    {
        wxTimerEvent tick(m_evf->m_timer);
        m_evf->OnTimer(tick);
    }

    // Ticks until the stand-in has served a frame (it may answer
    // busy for a while, as after a quick-mode autofocus).
    bool TickUntilFrameServed()
    {
        const uint64_t before = sdksim::Status(m_body).framesServed;
        return WaitUntil([&] {
            Tick();
            return sdksim::Status(m_body).framesServed > before;
        });
    }

    void ClickButton(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        m_evf->GetEventHandler()->ProcessEvent(click);
    }
    void SetCheckBox(wxCheckBox* box, bool value)
    {
        box->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetInt(value ? 1 : 0);
        click.SetEventObject(box);
        m_evf->GetEventHandler()->ProcessEvent(click);
    }
    void Menu(int id)
    {
        wxCommandEvent item(wxEVT_MENU, id);
        m_evf->GetEventHandler()->ProcessEvent(item);
    }

    // The live-view traffic to the camera, in order: "cmd 0x103 1",
    // "set 0x507 5", "set 0x508 10 20".
    static std::vector<std::string> CameraTraffic()
    {
        std::vector<std::string> traffic;
        for (const sdksim::LoggedCall& call : sdksim::Calls())
        {
            char text[64];
            if (call.call == "EdsSendCommand" && call.args.size() >= 2 &&
                (call.args[0] == kEdsCameraCommand_DoEvfAf || call.args[0] == kEdsCameraCommand_DriveLensEvf))
            {
                std::snprintf(text, sizeof text, "cmd 0x%X %lld", unsigned(call.args[0]),
                              static_cast<long long>(call.args[1]));
                traffic.push_back(text);
            }
            else if (call.call == "EdsSetPropertyData" && call.args.size() >= 4 && call.args[0] >= 0x500 &&
                     call.args[0] <= 0x50E)
            {
                std::string entry = "set 0x" + ToHex(call.args[0]);
                for (size_t i = 3; i < call.args.size(); ++i)
                    entry += " " + std::to_string(call.args[i]);
                traffic.push_back(entry);
            }
        }
        return traffic;
    }
    static std::string ToHex(int64_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%X", unsigned(value));
        return text;
    }

    CEvfDialog* m_evf = nullptr;

private:
    wxRect m_windowPos;
    int m_interval = 0;
    bool m_mirror = false;
    bool m_showControls = true;
    std::vector<bool> m_curves;
    int m_stackShots = 0;
    int m_stackSteps = 0;
};
