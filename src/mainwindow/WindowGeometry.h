#pragma once
// Where the main window opens when no geometry was saved.

// The height that shows the whole control column without scrolling (the
// column's own height plus what the window puts around it), never below
// the window's default height, and never above the display's work area
// (none known when 0 or less): on small screens the column scrolls.
int FirstStartHeight(int defaultHeight, int columnHeight, int aroundColumn, int workAreaHeight);
