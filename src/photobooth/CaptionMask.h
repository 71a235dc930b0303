#pragma once
// The page caption drawn as a coverage mask on the GUI thread (text needs a
// device context), at the size its font has on paper.

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

struct CaptionMask
{
    wxImage coverage;  // red channel: 0 none to 255 full; not ok when empty
    wxPoint origin;    // where the mask's top-left corner lies on the page
};

// The font as large on a page of `pageDpi` as its point size says.
wxFont FontOnPaper(const wxFont& font, int pageDpi);

// The lines (CaptionLines) drawn from `origin` on, centred on one another
// when asked to.
CaptionMask DrawCaptionMask(const std::vector<wxString>& lines, const wxFont& font, int pageDpi, wxPoint origin,
                            bool center);
