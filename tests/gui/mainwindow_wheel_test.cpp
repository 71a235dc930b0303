// The mouse wheel over a camera setting scrolls the column; it must never
// reach the choice, which on GTK would step the camera's value.
#include "gui/mainwindow_fixture.h"

#include <wx/choice.h>
#include <wx/scrolwin.h>

TEST_F(MainWindowTest, WheelOverASettingScrollsTheColumnAndLeavesTheSetting)
{
    OpenConnected();
    m_window->SetSize(800, 400);  // short enough for the column to scroll
    PumpEvents();
    wxChoice* whiteBalance = m_window->m_whiteBalanceChoice;
    const int selected = whiteBalance->GetSelection();
    sdksim::ClearCalls();

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(whiteBalance);
    wheel.m_wheelRotation = -240;  // two notches down
    wheel.m_wheelDelta = 120;
    EXPECT_TRUE(whiteBalance->GetEventHandler()->ProcessEvent(wheel));
    PumpEvents();

    wxScrolledWindow* column = ControlColumn();
    ASSERT_NE(column, nullptr);
    int x = 0, y = 0;
    column->GetViewStart(&x, &y);
    EXPECT_GT(y, 0);
    EXPECT_EQ(whiteBalance->GetSelection(), selected);
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
}
