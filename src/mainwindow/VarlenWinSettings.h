#pragma once
// Records the main window keeps among its settings: the photobooth options
// (persisted with the other preferences, defined with the photobooth) and
// one row of an auto-bracket plan.

#include "photobooth/PhotoboothSettings.h"

#include <wx/string.h>

#include <cstdint>

// One shot of an auto-bracket series: the item to select in the Tv, Av and
// exposure-compensation choices, -1 leaving that setting alone.
struct AutoBracketStep
{
    int tvIndex = -1;
    int avIndex = -1;
    int compIndex = -1;
};

// The image whose decoding error was reported last. Every resize and toggle
// re-renders, and so can a nested loop under the error box: the same bytes
// are reported once.
struct ReportedDecodeFailure
{
    wxString path;  // of the image; empty for a preview shot
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    uint64_t digest = 0;
};

// The picture whose arrival fired an auto-bracket series' next shot. The RAW
// of a JPEG-first pair arrives after its JPEG has already done so, and must
// not fire another. The two halves of a pair share their name (and, where
// the body records it, their image counter).
struct AutoBracketFiringPicture
{
    wxString pathWithoutExtension;
    uint32_t imageCounter = 0;
};
