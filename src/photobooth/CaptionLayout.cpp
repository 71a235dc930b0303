/*
 * Turns caption text into placed lines: cut the text, convert the page offset to pixels, then
 * position each line from the caller's widths. Widths must run parallel to the lines, blank ones
 * included, because one index picks the text, its width and its row.
 */
#include "photobooth/CaptionLayout.h"

#include <algorithm>

std::vector<wxString> CaptionLines(wxString text)
{
    text.Replace("\r", wxString());
    std::vector<wxString> lines;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find('\n', start);
        if (end == wxString::npos)
        {
            // Text ending in a line break stops here without an extra blank line.
            if (start < text.length())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

wxPoint CaptionOrigin(int leftMm, int topMm, int pageWidth, int pageHeight, double widthMm, double heightMm)
{
    if (widthMm <= 0 || heightMm <= 0)
        return wxPoint(0, 0);
    return wxPoint(static_cast<int>(leftMm * pageWidth / widthMm), static_cast<int>(topMm * pageHeight / heightMm));
}

std::vector<PlacedLine> PlaceCaptionLines(const std::vector<wxString>& lines, const std::vector<int>& widths,
                                          int lineHeight, wxPoint origin, bool center)
{
    std::vector<PlacedLine> placed;
    // A lone line goes at the origin even when centred, and its width is not consulted.
    if (lines.size() == 1)
    {
        if (!lines[0].empty())
            placed.push_back({lines[0], origin});
        return placed;
    }
    int widest = 0;
    for (size_t k = 0; k < lines.size() && k < widths.size(); ++k)
        if (!lines[k].empty())
            widest = std::max(widest, widths[k]);
    for (size_t k = 0; k < lines.size() && k < widths.size(); ++k)
    {
        if (lines[k].empty())
            continue;
        // Widths 100 and 60 shift the narrower line right by 20.
        const int x = center ? origin.x + (widest - widths[k]) / 2 : origin.x;
        placed.push_back({lines[k], wxPoint(x, origin.y + static_cast<int>(k) * lineHeight)});
    }
    return placed;
}
