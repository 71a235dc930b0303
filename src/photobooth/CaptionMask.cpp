/*
 * Renders the caption as white text on black, just large enough for its lines, and returns it with
 * its position on the page. The paper-sized font is measured first, the lines are placed from
 * those widths, and then the canvas is sized and drawn. With nothing to draw, the mask comes back
 * as constructed.
 */
#include "photobooth/CaptionMask.h"

#include "photobooth/CaptionLayout.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>

wxFont FontOnPaper(const wxFont& font, int pageDpi)
{
    wxFont paper = font.IsOk() ? font : *wxNORMAL_FONT;
    wxMemoryDC measure;
    const int screenDpi = std::max(1, measure.GetPPI().y);
    // 12 points for a 300 dpi page on a 72 dpi screen become 50, which gives the paper size in
    // pixels.
    paper.SetFractionalPointSize(paper.GetFractionalPointSize() * pageDpi / screenDpi);
    return paper;
}

CaptionMask DrawCaptionMask(const std::vector<wxString>& lines, const wxFont& font, int pageDpi, wxPoint origin,
                            bool center)
{
    CaptionMask mask;
    if (lines.empty())
        return mask;
    const wxFont paperFont = FontOnPaper(font, pageDpi);

    wxBitmap scratch(1, 1);
    std::vector<int> widths;
    int lineHeight = 0;
    {
        wxMemoryDC measure(scratch);
        measure.SetFont(paperFont);
        // Blank lines get width 0 so that both lists keep the same indexes.
        for (const wxString& line : lines)
            widths.push_back(line.empty() ? 0 : measure.GetTextExtent(line).x);
        lineHeight = measure.GetTextExtent("QWHypjq").y;
    }
    // Placed relative to the mask, which then sits at the caption's origin.
    const std::vector<PlacedLine> placed = PlaceCaptionLines(lines, widths, lineHeight, wxPoint(0, 0), center);
    if (placed.empty())
        return mask;
    int width = 0;
    int height = 0;
    {
        wxMemoryDC measure(scratch);
        measure.SetFont(paperFont);
        for (const PlacedLine& line : placed)
        {
            const wxSize extent = measure.GetTextExtent(line.text);
            width = std::max(width, line.position.x + extent.x);
            // A line taller than the common row height still fits on the canvas.
            height = std::max(height, line.position.y + std::max(extent.y, lineHeight));
        }
    }
    if (width <= 0 || height <= 0)
        return mask;

    wxBitmap canvas(width, height, 24);
    {
        // This block ends the device context, releasing the bitmap before it is converted.
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(paperFont);
        dc.SetTextForeground(*wxWHITE);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        for (const PlacedLine& line : placed)
            dc.DrawText(line.text, line.position);
    }
    mask.coverage = canvas.ConvertToImage();
    mask.origin = origin;
    return mask;
}
