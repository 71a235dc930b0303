/*
 * The larger need wins, then the cap: 600, 700 + 50 and 720 give 720.
 */
#include "mainwindow/WindowGeometry.h"

#include <algorithm>

int FirstStartHeight(int defaultHeight, int columnHeight, int aroundColumn, int workAreaHeight)
{
    const int wanted = std::max(defaultHeight, columnHeight + aroundColumn);
    return workAreaHeight > 0 ? std::min(wanted, workAreaHeight) : wanted;
}
