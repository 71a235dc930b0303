#pragma once
// The page caption's lines and where each is drawn. The text is measured by
// the caller (it needs a device context); the rules here need none.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

// The text without "\r", cut at each "\n"; a piece after the last "\n"
// counts only when it is not empty. Empty lines in between are kept.
std::vector<wxString> CaptionLines(wxString text);

// The caption's top-left corner on the page: the offsets in millimetres
// times the page's pixels per millimetre, in floating point.
wxPoint CaptionOrigin(int leftMm, int topMm, int pageWidth, int pageHeight, double widthMm, double heightMm);

// Top-left corners of the lines, given each line's width and the height of
// one line; empty lines get no place (an empty result entry) but keep their
// height. With `center` the lines are centred on the widest.
struct PlacedLine
{
    wxString text;
    wxPoint position;
};
std::vector<PlacedLine> PlaceCaptionLines(const std::vector<wxString>& lines, const std::vector<int>& widths,
                                          int lineHeight, wxPoint origin, bool center);
