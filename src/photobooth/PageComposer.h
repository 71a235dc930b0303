#pragma once
// Composing one photobooth page from a snapshot taken on the GUI thread:
// artwork, shots and the caption are pasted into a wxImage, so the work may
// run on the composer's thread. The caption is drawn on the GUI thread into
// a coverage mask that composing tints and blends.

#include "photobooth/PageSize.h"

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

struct PageJob
{
    // The photobooth settings the page uses.
    int rows = 2;
    int cols = 2;
    int borderInMM = 1;
    bool rotateToFitPaper = false;
    bool cropToFit = false;
    bool repeatToFillEmptyCols = false;
    bool bw = false;
    int sharpeningAmount = 0;   // 0: none
    int saveJpegCopyOfPrints = 0;

    // The pictures of the sequence, oldest first, and how many cells it
    // asked for: fewer pictures leave the last cells empty.
    std::vector<wxString> shots;
    int numberOfImages = 0;

    wxString imageDir;          // page artwork
    PageSize page;
    wxString path;              // the JPEG copy's full path

    // Caption coverage (red channel, 0 none to 255 full) placed at its
    // origin, and its colour; no caption when the mask is not ok.
    wxImage captionMask;
    wxPoint captionOrigin;
    wxColour captionColour;
};

enum class PageOutcome
{
    Composed,     // nothing to save
    Saved,
    NoPage,       // no paper size or no picture to show
    SaveFailed
};

// The page as composed. Artwork loads quietly only when a wxLogNull of the
// calling thread is in force: the composer's thread makes its own.
wxImage ComposePage(const PageJob& job);

// Composes and, when asked to, saves the JPEG copy (folder created).
PageOutcome ComposeAndSave(const PageJob& job);

// Encodes in memory (the toolkit's own save reports success on a full disk)
// and writes a new file, checked; nothing is left on failure.
bool WriteJpegFile(const wxImage& image, const wxString& path);

// A file's pixel size from its JPEG header alone; empty when unreadable.
wxSize JpegFileSize(const wxString& path);

// The status text of an outcome, empty when there is nothing to say.
wxString PageOutcomeStatus(PageOutcome outcome);
