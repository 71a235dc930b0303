// Every row of the focus-stacking step choice on the stand-in: a two-shot
// series with each step moves the lens by that row's command between the
// two releases, and by nothing else.
#include "gui/liveview_fixture.h"

#include "liveview/FocusStackingDialog.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

// Adds to the live-view fixture a reduction of the simulator's call log to short strings, so that
// a whole series compares as one vector.
class FocusStackingStepsTest : public LiveViewTest
{
protected:
    // The releases and lens steps in the log, in order.
    static std::vector<std::string> ReleasesAndLensSteps()
    {
        std::vector<std::string> traffic;
        for (const sdksim::LoggedCall& call : sdksim::Calls())
        {
            // The size check comes first because the command is read from args[0] and its
            // parameter from args[1].
            if (call.call != "EdsSendCommand" || call.args.size() < 2)
                continue;
            if (call.args[0] == kEdsCameraCommand_TakePicture)
                traffic.push_back("release");
            else if (call.args[0] == kEdsCameraCommand_DriveLensEvf)
                traffic.push_back("lens " + ToHex(call.args[1]));
        }
        return traffic;
    }
};

TEST_F(FocusStackingStepsTest, EachStepOfTheChoiceDrivesItsOwnLensCommand)
{
    // Listed in the choice's own order: the index of a row here is also the selection made in the
    // dialog.
    const struct
    {
        const char* item;
        const char* lens;
    } rows[] = {
        {"large step further away", "8003"}, {"medium step further away", "8002"},
        {"small step further away", "8001"}, {"small step closer", "1"},
        {"medium step closer", "2"},         {"large step closer", "3"},
    };
    StartLiveView("Canon EOS 40D");
    std::vector<std::vector<std::string>> seen;
    std::vector<wxString> items;
    // This lambda returns an int, so fatal assertions cannot be used in it. It gathers items and
    // seen, and the test judges them after the command returns.
    m_boxes.SetHandler([&](wxDialog* dialog) {
        auto* stacking = dynamic_cast<FocusStackingDialog*>(dialog);
        if (!stacking)
            return -1;
        for (unsigned row = 0; row < stacking->m_stepChoice->GetCount(); ++row)
            items.push_back(stacking->m_stepChoice->GetString(row));
        for (int row = 0; row < int(WXSIZEOF(rows)); ++row)
        {
            // Each row starts with an empty log, or the releases of the row before would be
            // counted again.
            sdksim::ClearCalls();
            stacking->m_shotsSpin->SetValue(2);
            stacking->m_stepChoice->SetSelection(row);
            wxCommandEvent click(wxEVT_BUTTON, ID_FOCUS_STACKING_START_BUTTON);
            stacking->OnStartButtonClick(click);
            // The condition also does work: each poll calls Tick() before it reads the label.
            EXPECT_TRUE(WaitUntil(
                [&] {
                    Tick();
                    return stacking->m_statusText->GetLabel() == "Finished";
                },
                std::chrono::milliseconds(20000)))
                << rows[row].item;
            // The log is read only after the last shot has ended.
            EXPECT_TRUE(WaitForShotEnd()) << rows[row].item;
            seen.push_back(ReleasesAndLensSteps());
        }
        return int(wxID_CANCEL);
    });
    Menu(ID_EVF_FOCUS_STACKING_MENU);
    // The handler refers to this function's locals, so it is removed before an assertion below can
    // return early.
    m_boxes.SetHandler(nullptr);

    ASSERT_EQ(items.size(), WXSIZEOF(rows));
    ASSERT_EQ(seen.size(), WXSIZEOF(rows));
    for (size_t row = 0; row < WXSIZEOF(rows); ++row)
    {
        EXPECT_EQ(items[row], rows[row].item) << row;
        // Row 0 must give "release", "lens 8003", "release". A further lens step after the second
        // shot would add a fourth entry and fail.
        EXPECT_EQ(seen[row], (std::vector<std::string>{"release", std::string("lens ") + rows[row].lens, "release"}))
            << rows[row].item;
    }
}
