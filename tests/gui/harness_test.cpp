// The GUI harness itself: boxes are recorded and answered, never shown.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "support/GuiTestHarness.h"
#include "support/ToolkitMessages.h"

TEST(GuiHarness, MessageBoxesAreRecordedAndAnswered)
{
    ModalRecorder boxes;
    // Answers are used up in order: the first box takes this one, and the second, with none
    // queued, is answered with OK. wxMessageBox turns the dialog's wxID_NO into wxNO.
    boxes.QueueAnswer(wxID_NO);
    EXPECT_EQ(wxMessageBox("Delete?", "Varlen for Mac", wxYES_NO | wxICON_QUESTION), wxNO);
    EXPECT_EQ(wxMessageBox("Done", "Varlen for Mac"), wxOK);
    // Stops here if a box is missing, since the lines below index the list.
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
    // Timer events arrive only while events are processed, so waiting must pump them. Three ticks
    // show that the timer keeps repeating.
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    timer.Stop();
    // Destroy only schedules the deletion of a top-level window; pumping events afterwards lets it
    // happen inside this test.
    frame->Destroy();
    PumpEvents();
}

namespace {

// GTK moves a scrolled window's children one by one at each scroll step, and
// complains about every hidden one.
void ScrollPastAHiddenControl()
{
    // Too low for ten buttons, so that the column really has somewhere to scroll.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t", wxDefaultPosition, wxSize(200, 100));
    wxScrolledWindow* column = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    column->SetScrollRate(0, 10);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    column->SetSizer(sizer);
    for (int i = 0; i < 10; ++i)
        sizer->Add(new wxButton(column, wxID_ANY, "Shown"));
    wxButton* hidden = new wxButton(column, wxID_ANY, "Hidden");
    hidden->Show(false);
    sizer->Add(hidden);
    column->FitInside();
    frame->Show();
    // The window must be shown and laid out before the scroll. Scroll(0, 3) then moves it three
    // steps of 10 pixels.
    PumpEvents();
    column->Scroll(0, 3);
    PumpEvents();
    frame->Destroy();
    PumpEvents();
}

}  // namespace

TEST(GuiHarness, ToolkitCriticalsFailTheTestThatCausedThem)
{
    // Passes only if the call produces exactly one non-fatal failure containing this text. The
    // function pumps events itself, so the complaint arises while the macro is still watching.
    EXPECT_NONFATAL_FAILURE(ScrollPastAHiddenControl(), "gtk_widget_set_allocation");
}

TEST(GuiHarness, OnlyTheTestMachinesOwnMessagesAreLetThrough)
{
    // `outside` is true for a message that must not fail a test. Source and text have to match
    // together: the cases below each get one of them wrong.
    struct Case
    {
        const char* domain;
        const char* message;
        bool outside;
    };
    const Case cases[] = {
        {"dbind", "Couldn't connect to accessibility bus: Failed to connect to socket", true},
        {"Gtk", "gtk_widget_set_allocation: assertion failed", false},
        {"Gtk", "Couldn't connect to accessibility bus", false},  // same words, another source
        {"dbind", "some other trouble", false},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOutsideCause(c.domain, c.message), c.outside) << c.domain << ": " << c.message;
}
