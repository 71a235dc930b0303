/*
 * Gathers the window's five grid fields into one GridSettings returned by value, so a caller need
 * not read the window's members itself.
 */
#include "mainwindow/GridSettingsOf.h"

#include "mainwindow/VarlenWin.h"

GridSettings GridSettingsOf(const VarlenWin& window)
{
    GridSettings grid;
    grid.horizontalDivisions = window.m_gridHorizontalDivisions;
    grid.verticalDivisions = window.m_gridVerticalDivisions;
    grid.displayCrop = window.m_gridDisplayCrop;
    grid.cropWidth = window.m_gridCropWidth;
    grid.cropHeight = window.m_gridCropHeight;
    return grid;
}
