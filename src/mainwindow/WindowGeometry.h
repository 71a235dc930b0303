#pragma once
// Where the program's windows open: the main window's first start, and the
// rectangles kept between runs.

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

// The height that shows the whole control column without scrolling (the
// column's own height plus what the window puts around it), never below
// the window's default height, and never above the display's work area
// (none known when 0 or less): on small screens the column scrolls.
int FirstStartHeight(int defaultHeight, int columnHeight, int aroundColumn, int workAreaHeight);

// A stored window rectangle made usable on the display as it is now (a
// laptop after a large monitor, a hand-edited file): each side is brought
// between the window's minimum and the work area, the minimum winning when
// it is the larger; then the window is moved just far enough to lie inside
// the work area, or, when still larger, to have its top-left corner (title
// bar and first controls) at the work area's own. A rectangle that fits is
// kept as stored.
wxRect FitIntoWorkArea(const wxRect& stored, const wxRect& workArea, const wxSize& minimum);

// What a window keeps for its next start when it closes or the program
// exits: its present rectangle while it is on screen as the user placed it;
// the kept one while it is hidden (a hidden window's size leaves out its
// frame), maximised or iconised (those say nothing of where it belongs).
wxRect RectToKeep(const wxRect& kept, const wxRect& present, bool shown, bool maximised, bool iconised);

// FitIntoWorkArea for a window about to take a stored rectangle: the work
// area of the display the rectangle is on (the first display when it is on
// none); a side stored as 0 or less (none saved) keeps the window's present
// one. Reads the displays: defined beside the main window's geometry.
wxRect StoredRectOnDisplay(const wxRect& stored, const wxTopLevelWindow& window, const wxSize& minimum);

// The least height GTK draws a scrolled window's vertical scroll bar in
// (0 when unknown): a shorter window squeezes the bar below its minimum.
// Defined beside the main window's geometry.
int ScrollBarLeastHeight(wxWindow& scrolled);
