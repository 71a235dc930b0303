// The GUI harness itself: boxes are recorded and answered, never shown.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "support/GuiTestHarness.h"

TEST(GuiHarness, MessageBoxesAreRecordedAndAnswered)
{
    ModalRecorder boxes;
    boxes.QueueAnswer(wxID_NO);
    EXPECT_EQ(wxMessageBox("Delete?", "Varlen for Mac", wxYES_NO | wxICON_QUESTION), wxNO);
    EXPECT_EQ(wxMessageBox("Done", "Varlen for Mac"), wxOK);
    ASSERT_EQ(boxes.Dialogs().size(), 2u);
    EXPECT_EQ(boxes.Dialogs()[0].message, "Delete?");
    EXPECT_EQ(boxes.Dialogs()[0].title, "Varlen for Mac");
    EXPECT_TRUE(boxes.Dialogs()[0].style & wxYES_NO);
}

TEST(GuiHarness, WaitUntilRunsTimers)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    wxTimer timer(frame);
    int ticks = 0;
    frame->Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(10);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    timer.Stop();
    frame->Destroy();
    PumpEvents();
}
