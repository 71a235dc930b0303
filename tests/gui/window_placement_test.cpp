// varlen-test: sanitize
// Stored window rectangles from another display (a laptop after a large
// monitor) or a hand-edited file: each window opens inside the display at no
// less than its own minimum, and a rectangle that fits opens as stored.
// Every toolkit critical on the way fails the test (the harness reads them).
#include "gui/mainwindow_fixture.h"
#include "gui/stored_geometry.h"
#include "mainwindow/WindowGeometry.h"

#include <wx/display.h>

namespace {

struct Case
{
    const char* what;
    wxRect mainWindow;
    wxRect liveView;
    bool fits;  // opens exactly as stored
};

const Case kCases[] = {
    {"far larger than the display", {0, 0, 32765, 32742}, {0, 0, 32765, 32742}, false},
    {"one pixel", {5, 5, 1, 1}, {5, 5, 1, 1}, false},
    {"off the display", {-5000, 3000, 800, 600}, {20000, -300, 640, 480}, false},
    {"partly off the right and bottom", {900, 800, 800, 600}, {1000, 900, 640, 480}, false},
    {"no size saved: the first start's", {100, 80, -1, -1}, {300, 200, -1, -1}, false},
    {"fits", {100, 80, 700, 500}, {300, 200, 640, 480}, true},
};

}  // namespace

TEST_F(MainWindowTest, StoredRectanglesOpenInsideTheDisplayAndAboveEachWindowsMinimum)
{
    const wxRect workArea = wxDisplay(0u).GetClientArea();
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        StoreRect("MainWindow", c.mainWindow);
        StoreRect("EvfDlg", c.liveView);
        CEvfDialog::ms_windowPos = kLiveViewStartRect;
        Open();
        CEvfDialog* evf = m_window->m_evfDlg;
        evf->ShowEvf();
        PumpEvents();

        EXPECT_TRUE(workArea.Contains(m_window->GetScreenRect())) << m_window->GetScreenRect();
        EXPECT_TRUE(workArea.Contains(evf->GetScreenRect())) << evf->GetScreenRect();
        // The control column shows at its full width, inside the window
        // (it scrolls in height); the live view never cuts off its controls.
        const wxRect column = ControlColumn()->GetScreenRect();
        EXPECT_GE(column.width, ControlColumn()->GetMinSize().GetWidth()) << column;
        EXPECT_GT(column.height, 0) << column;
        EXPECT_LE(column.GetRight(), m_window->GetScreenRect().GetRight()) << column;
        EXPECT_GE(evf->GetSize().GetWidth(), evf->GetMinSize().GetWidth());
        EXPECT_GE(evf->GetSize().GetHeight(), evf->GetMinSize().GetHeight());
        if (c.fits)
        {
            EXPECT_EQ(m_window->GetScreenRect(), c.mainWindow);
            EXPECT_EQ(evf->GetScreenRect(), c.liveView);
        }

        evf->Close();
        CloseWindow();
        RemovePreferences();
    }
}

// However small the window is made, the control column keeps room for its
// scroll bar (GTK complains at every resize of a shorter one, which the
// harness fails on) and the window stays above its least size.
TEST_F(MainWindowTest, AWindowMadeTooSmallStopsAtTheLeastItsControlsNeed)
{
    Open();
    const int barHeight = ScrollBarLeastHeight(*ControlColumn());
    ASSERT_GT(barHeight, 0);
    for (const wxSize asked : {wxSize(2400, 80), wxSize(703, 10), wxSize(1, 1)})
    {
        SCOPED_TRACE(testing::Message() << asked.x << " x " << asked.y);
        m_window->SetSize(asked);
        PumpEvents();
        EXPECT_GE(m_window->GetSize().GetHeight(), m_window->GetMinSize().GetHeight());
        EXPECT_GE(ControlColumn()->GetSize().GetHeight(), barHeight);
        EXPECT_GE(ControlColumn()->GetSize().GetWidth(), ControlColumn()->GetMinSize().GetWidth());
    }
}
