#pragma once
// Records the main window keeps among its settings: the photobooth options
// (persisted with the other preferences, defined with the photobooth) and
// one row of an auto-bracket plan.

#include "photobooth/PhotoboothSettings.h"

// One shot of an auto-bracket series: the item to select in the Tv, Av and
// exposure-compensation choices, -1 leaving that setting alone.
struct AutoBracketStep
{
    int tvIndex = -1;
    int avIndex = -1;
    int compIndex = -1;
};
