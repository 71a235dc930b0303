#pragma once
// The main window's grid settings as the grid rules take them: the review
// and the live view draw the same grid.

#include "mainwindow/ReviewOverlays.h"

class VarlenWin;

GridSettings GridSettingsOf(const VarlenWin& window);
