#pragma once
// The photobooth's options: one record the main window holds, loads at
// start and saves at exit. The sequence, the page composer and the settings
// dialog read and edit it.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

// One caption printed on the photobooth page.
struct PrintCaption
{
    PrintCaption();

    wxString text;        // may hold several lines
    wxColour colour;
    wxFont font;
    bool enable = false;  // drawn on the page
    int leftOffset = 0;   // millimetres from the page's left edge
    int topOffset = 0;    // millimetres from the page's top edge
    bool center = false;  // lines centred on one another
};

struct PhotoboothSettings
{
    PhotoboothSettings();

    int numberOfImages = 4;        // shots per sequence and per page
    int interval = 5;              // countdown seconds before each shot
    int numberOfRows = 2;          // page grid
    int numberOfColumns = 2;
    int borderInMM = 1;            // border of the page's cells
    bool rotateToFitPaper = false;
    bool repeatToFillEmptyCols = false;
    bool cropToFit = false;
    int saveJpegCopyOfPrints = 0;  // 0 page not kept, 1 and 2 saved as JPEG
    bool enableLiveView = false;
    bool mirrorLiveView = false;
    int evfMaxHeight = 500;        // pixels
    wxString imageDir;             // screen and page artwork
    bool startOnConnect = false;   // stored and edited only
    int sharpeningAmount = 75;
    bool enableSharpening = true;
    bool bw = false;
    int evfCrop = 0;               // stored only
    wxString msg;                  // countdown text with @...@ placeholders
    wxFont msgFont;
    wxColour msgColour;
    bool addCaptions = false;
    PrintCaption caption1;
    PrintCaption caption2;
    int previewTime = 0;           // seconds each shot is shown; 0 = not shown
    bool showProgress = true;      // stored and edited only
    int useMouseToTrigger = 0;     // start-option index, stored and edited only
};

// The photobooth's default font: the GUI library's default font at 28 points.
// Needs the GUI to be running.
wxFont DefaultPhotoboothFont();
