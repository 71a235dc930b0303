// A focus-stacking series end to end on the stand-in: opened from the live
// view's menu, driven from inside its modal run by the live view's frames,
// with real shots downloaded to disk.
#include "gui/dialog_driver.h"
#include "gui/liveview_fixture.h"

#include "liveview/FocusStackingDialog.h"
#include "support/RealInput.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>

namespace {

// The shots, downloads, frames and lens steps in the log, each run of
// frames drawn as one "frames".
std::vector<std::string> SeriesTraffic()
{
    std::vector<std::string> traffic;
    for (const sdksim::LoggedCall& call : sdksim::Calls())
    {
        std::string entry;
        if (call.call == "EdsSendCommand" && !call.args.empty() && call.args[0] == kEdsCameraCommand_TakePicture)
            entry = "release";
        else if (call.call == "EdsSendCommand" && !call.args.empty() &&
                 call.args[0] == kEdsCameraCommand_DriveLensEvf)
            entry = "lens " + std::to_string(call.args[1]);
        else if (call.call == "EdsDownload")
            entry = "download";
        else if (call.call == "EdsDownloadEvfImage" && call.result == kEdsErr_OK)
            entry = "frames";
        if (!entry.empty() && !(entry == "frames" && !traffic.empty() && traffic.back() == "frames"))
            traffic.push_back(entry);
    }
    return traffic;
}

size_t FilesIn(const std::string& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, "*.JPG");
}

}  // namespace

class FocusStackingTest : public LiveViewTest
{
protected:
    // Opens the dialog from the live view's menu; `drive` runs inside its
    // modal run and returns how the run ends.
    void RunDialog(std::function<int(FocusStackingDialog&)> drive)
    {
        m_boxes.SetHandler([this, drive](wxDialog* dialog) {
            auto* stacking = dynamic_cast<FocusStackingDialog*>(dialog);
            if (!stacking)
                return m_onBox ? m_onBox() : -1;
            EXPECT_TRUE(m_evf->IsFocusStacking());
            EXPECT_TRUE(m_window->IsFocusStacking());
            return drive(*stacking);
        });
        Menu(ID_EVF_FOCUS_STACKING_MENU);
        m_boxes.SetHandler(nullptr);
        EXPECT_FALSE(m_evf->IsFocusStacking());
    }
    void Start(FocusStackingDialog& dialog, int shots, int step)
    {
        dialog.m_shotsSpin->SetValue(shots);
        dialog.m_stepChoice->SetSelection(step);
        wxCommandEvent click(wxEVT_BUTTON, ID_FOCUS_STACKING_START_BUTTON);
        dialog.OnStartButtonClick(click);
    }
    // Frames on the live view's ticks until the condition holds.
    bool TickUntil(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&] {
                Tick();
                return condition();
            },
            std::chrono::milliseconds(20000));
    }
    static wxString Status(const FocusStackingDialog& dialog) { return dialog.m_statusText->GetLabel(); }
    static void Close(FocusStackingDialog& dialog)
    {
        wxCommandEvent click(wxEVT_BUTTON, ID_FOCUS_STACKING_CLOSE_BUTTON);
        dialog.OnCloseButtonClick(click);
    }

    // Runs for each message box shown during the dialog's run (null: the
    // recorder's queued answers and defaults).
    std::function<int()> m_onBox;
};

TEST_F(FocusStackingTest, ThreeShotsTwoLensStepsThreeFiles)
{
    StartLiveView("Canon EOS 40D");
    std::vector<wxString> statuses;
    RunDialog([&](FocusStackingDialog& dialog) {
        // Opened with the kept settings.
        EXPECT_EQ(dialog.m_shotsSpin->GetValue(), 10);
        EXPECT_EQ(dialog.m_stepChoice->GetSelection(), 3);
        Start(dialog, 3, 3);
        statuses.push_back(Status(dialog));
        EXPECT_EQ(dialog.m_startButton->GetLabel(), "Stop");
        EXPECT_TRUE(TickUntil([&] {
            if (statuses.back() != Status(dialog))
                statuses.push_back(Status(dialog));
            return Status(dialog) == "Finished";
        }));
        EXPECT_EQ(dialog.m_startButton->GetLabel(), "Start");
        return wxID_CANCEL;
    });
    EXPECT_EQ(statuses, (std::vector<wxString>{"Taking shot 1 of 3", "Taking shot 2 of 3", "Taking shot 3 of 3",
                                               "Finished"}));
    EXPECT_EQ(SeriesTraffic(), (std::vector<std::string>{"release", "download", "frames", "lens 1", "release",
                                                         "download", "frames", "lens 1", "release", "download",
                                                         "frames"}));
    EXPECT_EQ(FilesIn(m_downloads.Path()), 3u);
    EXPECT_EQ(sdksim::Status(m_body).lensFocusPosition, -2);
    EXPECT_TRUE(m_boxes.BoxMessages().empty());
}

TEST_F(FocusStackingTest, CloseAsksWhileShotsRemainAndKeepsTheSettingsOnYes)
{
    StartLiveView("Canon EOS 40D");
    RunDialog([&](FocusStackingDialog& dialog) {
        Start(dialog, 4, 5);
        m_boxes.QueueAnswer(wxID_NO);
        Close(dialog);
        EXPECT_EQ(m_boxes.BoxMessages().back(), "Do you wish to cancel the focus stacking sequence?");
        EXPECT_TRUE(dialog.m_series.Running());
        // The series goes on: the next shot after the first has ended.
        EXPECT_TRUE(TickUntil([&] { return Status(dialog) == "Taking shot 2 of 4"; }));
        m_boxes.QueueAnswer(wxID_YES);
        Close(dialog);
        return dialog.GetReturnCode();
    });
    EXPECT_EQ(CEvfDialog::ms_focusStackingNumShots, 4);
    EXPECT_EQ(CEvfDialog::ms_focusStackingSteps, 5);
    EXPECT_EQ(m_boxes.BoxMessages().size(), 2u);
    WaitForShotEnd();
}

TEST_F(FocusStackingTest, TheCloseBoxKeepsTheOldSettings)
{
    StartLiveView("Canon EOS 40D");
    RunDialog([&](FocusStackingDialog& dialog) {
        dialog.m_shotsSpin->SetValue(7);
        dialog.m_stepChoice->SetSelection(0);
        return wxID_CANCEL;
    });
    EXPECT_EQ(CEvfDialog::ms_focusStackingNumShots, 10);
    EXPECT_EQ(CEvfDialog::ms_focusStackingSteps, 3);
}

TEST_F(FocusStackingTest, StopAndADisconnectEndTheShots)
{
    StartLiveView("Canon EOS 40D");
    RunDialog([&](FocusStackingDialog& dialog) {
        Start(dialog, 5, 2);
        EXPECT_TRUE(WaitForShotEnd());
        wxCommandEvent click(wxEVT_BUTTON, ID_FOCUS_STACKING_START_BUTTON);
        dialog.OnStartButtonClick(click);
        EXPECT_EQ(Status(dialog), "Sequence aborted by user");
        for (int i = 0; i < 12; ++i)
            Tick();
        EXPECT_EQ(ShotCommands(), 1u);

        Start(dialog, 5, 2);
        EXPECT_TRUE(WaitForShotEnd());
        Command(ID_MENU_CONNECT);   // disconnects: the live view closes first
        EXPECT_FALSE(m_evf->m_running);
        for (int i = 0; i < 12; ++i)
            Tick();
        EXPECT_EQ(ShotCommands(), 2u);
        EXPECT_EQ(dialog.m_startButton->GetLabel(), "Stop");   // open until the user closes it
        return wxID_CANCEL;
    });
}

TEST_F(FocusStackingTest, ARefusedReleaseShowsItsBoxWithTheLiveViewPaused)
{
    StartLiveView("Canon EOS 40D");
    RunDialog([&](FocusStackingDialog& dialog) {
        Start(dialog, 3, 3);
        EXPECT_TRUE(WaitForShotEnd());
        // The next release meets mirror lock-up and is refused with a box,
        // during which ticks go on arriving.
        EXPECT_TRUE(sdksim::SetValue(m_body, kEdsPropID_CFn, 1, 6 * 256 + 15));
        int ticksDuringBox = 0;
        uint64_t framesDuringBox = 0;
        m_onBox = [&] {
            const uint64_t before = sdksim::Status(m_body).framesServed;
            for (; ticksDuringBox < 8; ++ticksDuringBox)
                Tick();
            framesDuringBox = sdksim::Status(m_body).framesServed - before;
            return int(wxID_OK);
        };
        EXPECT_TRUE(TickUntil([&] { return ticksDuringBox > 0; }));
        EXPECT_EQ(framesDuringBox, 0u);
        EXPECT_EQ(m_boxes.BoxMessages().size(), 1u);
        m_onBox = nullptr;
        return wxID_CANCEL;
    });
}

// Real keys and clicks through the X server, to the dialog as a user
// leaves it: Escape ends it as its close box does (the settings are not
// kept) whatever has the focus, and a click on Close keeps them.
TEST_F(FocusStackingTest, RealEscapeIsTheCloseBoxAndAClickOnCloseKeepsTheSettings)
{
    StartLiveView("Canon EOS 40D");
    enum class Before
    {
        Opened,
        ChoiceFocused,
        LensButtonClicked,
    };
    const struct
    {
        const char* name;
        Before before;
        DialogEnd end;  // Ok: a real click on Close
    } cases[] = {
        {"as opened", Before::Opened, DialogEnd::EscapeKey},
        {"step choice focused", Before::ChoiceFocused, DialogEnd::EscapeKey},
        {"lens button clicked", Before::LensButtonClicked, DialogEnd::EscapeKey},
        {"Close clicked", Before::Opened, DialogEnd::Ok},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEvfDialog::ms_focusStackingNumShots = 10;
        const DialogRun run = ::RunDialog(
            m_boxes, [&] { Menu(ID_EVF_FOCUS_STACKING_MENU); },
            [&](wxDialog& dialog) {
                auto* stacking = dynamic_cast<FocusStackingDialog*>(&dialog);
                ASSERT_NE(stacking, nullptr);
                stacking->m_shotsSpin->SetValue(7);
                ASSERT_TRUE(ActivateWindow(dialog));
                EXPECT_TRUE(WaitUntil([&] { return FocusIsInside(dialog); }));
                if (c.before == Before::ChoiceFocused)
                {
                    stacking->m_stepChoice->SetFocus();
                    EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == stacking->m_stepChoice; }));
                }
                if (c.before == Before::LensButtonClicked)
                {
                    wxWindow* lens = dialog.FindWindow(ID_EVF_NEAR1_BUTTON);
                    ASSERT_NE(lens, nullptr);
                    ASSERT_TRUE(ClickWithMouse(*lens));
                    EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == lens; }));
                }
                if (c.end == DialogEnd::Ok)
                {
                    wxWindow* close = dialog.FindWindow(ID_FOCUS_STACKING_CLOSE_BUTTON);
                    ASSERT_NE(close, nullptr);
                    ASSERT_TRUE(ClickWithMouse(*close));
                    EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
                }
            },
            c.end == DialogEnd::Ok ? DialogEnd::EscapeKey : c.end);
        if (c.end == DialogEnd::Ok)
        {
            // The click ended the run inside the steps, with OK: the settings are kept.
            EXPECT_EQ(run.failure, "the steps ended the run themselves");
            EXPECT_EQ(CEvfDialog::ms_focusStackingNumShots, 7);
        }
        else
        {
            EXPECT_TRUE(run.Ok()) << run.failure;
            EXPECT_EQ(run.returnCode, wxID_CANCEL);
            EXPECT_EQ(CEvfDialog::ms_focusStackingNumShots, 10);
        }
    }
}
