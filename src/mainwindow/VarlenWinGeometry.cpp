// The main window's size on a first start, from the control column it holds,
// and the rectangles kept between runs brought onto the display.
#include "mainwindow/VarlenWin.h"

#include "mainwindow/WindowGeometry.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>

wxRect StoredRectOnDisplay(const wxRect& stored, const wxTopLevelWindow& window, const wxSize& minimum)
{
    wxRect rect = stored;
    if (rect.width <= 0)
        rect.width = window.GetSize().GetWidth();
    if (rect.height <= 0)
        rect.height = window.GetSize().GetHeight();
    // The display under the window's middle, else under its top-left
    // corner; one that is gone (the monitor it was left on) gives the first.
    int displayIndex = wxDisplay::GetFromPoint(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    if (displayIndex == wxNOT_FOUND)
        displayIndex = wxDisplay::GetFromPoint(rect.GetTopLeft());
    const wxDisplay display(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex));
    return FitIntoWorkArea(rect, display.GetClientArea(), minimum);
}

int ScrollBarLeastHeight(wxWindow& scrolled)
{
#ifdef __WXGTK__
    // wx scrolls a window inside a GtkScrolledWindow of its own.
    GtkWidget* const widget = static_cast<GtkWidget*>(scrolled.GetHandle());
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        if (GtkWidget* const bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget)))
        {
            int least = 0, natural = 0;
            gtk_widget_get_preferred_height(bar, &least, &natural);
            return least;
        }
#endif
    (void)scrolled;
    return 0;
}

wxSize VarlenWin::SmallestWindowSize() const
{
    // The control column at its full width beside the picture's least, and
    // the status bar below them. The status bar asks for the width the
    // window was first made with, which says nothing of what the window
    // needs: it counts in height only.
    wxSize client(0, 0);
    if (wxSizer* sizer = GetSizer())
    {
        for (wxSizerItem* item : sizer->GetChildren())
        {
            const wxSize least = item->CalcMin();
            if (!m_statusBar || item->GetWindow() != m_statusBar)
                client.x = std::max(client.x, least.GetWidth());
            client.y += least.GetHeight();
        }
    }
    return ClientToWindowSize(client);
}

void VarlenWin::RestoreSavedGeometry()
{
    if (m_savedWindowRect.x == -1 || m_savedWindowRect.y == -1)
        return;
    SetSize(StoredRectOnDisplay(m_savedWindowRect, *this, SmallestWindowSize()));
}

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
