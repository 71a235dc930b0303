#include "mainwindow/WindowGeometry.h"

#include <algorithm>

namespace {

// One side of the fit: the length between the least and the room (the least
// wins), then the start moved inside the room, or to its start when the
// length is more than the room.
void FitSide(int& start, int& length, int roomStart, int room, int least)
{
    length = std::max(std::min(length, room), least);
    start = std::max(std::min(start, roomStart + room - length), roomStart);
}

}  // namespace

int FirstStartHeight(int defaultHeight, int columnHeight, int aroundColumn, int workAreaHeight)
{
    const int wanted = std::max(defaultHeight, columnHeight + aroundColumn);
    return workAreaHeight > 0 ? std::min(wanted, workAreaHeight) : wanted;
}

wxRect FitIntoWorkArea(const wxRect& stored, const wxRect& workArea, const wxSize& minimum)
{
    wxRect fitted = stored;
    FitSide(fitted.x, fitted.width, workArea.x, workArea.width, std::max(minimum.x, 1));
    FitSide(fitted.y, fitted.height, workArea.y, workArea.height, std::max(minimum.y, 1));
    return fitted;
}

wxRect RectToKeep(const wxRect& kept, const wxRect& present, bool shown, bool maximised, bool iconised)
{
    return shown && !maximised && !iconised ? present : kept;
}
