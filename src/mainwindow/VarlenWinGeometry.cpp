// The main window's size on a first start, from the control column it holds.
#include "mainwindow/VarlenWin.h"

#include "mainwindow/WindowGeometry.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

void VarlenWin::FitTheWholeColumn()
{
    if (!m_controlPanel || !m_controlColumn || !m_controlColumn->GetSizer())
        return;
    // GTK's controls are taller than the column was laid out for: the
    // window grows to show all of it, the on-screen shutter included, which
    // the settings panel shows later for the bodies that have it.
    int columnHeight = m_controlColumn->GetSizer()->GetMinSize().GetHeight();
    if (m_shutterReleaseButton && !m_shutterReleaseButton->IsShown())
        columnHeight += m_shutterReleaseButton->GetBestSize().GetHeight() + 10;
    // Around the column inside the frame: menu bar (not yet counted out
    // of the client area before the frame is shown), the column's top
    // border and the status bar. The frame's own decorations are the window
    // manager's, known only once shown: the client area is sized instead.
    const int aroundColumn = (GetMenuBar() ? GetMenuBar()->GetBestSize().GetHeight() : 0) + 5 +
                             (m_statusBar ? m_statusBar->GetBestSize().GetHeight() : 0);
    const int decorations = GetSize().GetHeight() - GetClientSize().GetHeight();
    const int displayIndex = wxDisplay::GetFromWindow(this);
    const wxDisplay display(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex));
    const int clientHeight = FirstStartHeight(GetClientSize().GetHeight(), columnHeight, aroundColumn,
                                              display.GetClientArea().GetHeight() - decorations);
    SetClientSize(GetClientSize().GetWidth(), clientHeight);
}
