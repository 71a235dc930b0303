// varlen-test: sanitize
// The page caption's lines, origin and placement.
#include <gtest/gtest.h>

#include "photobooth/CaptionLayout.h"

#include <vector>

namespace {

// Checks the caption's path from text to page in three separate steps. CaptionLines splits the
// text, CaptionOrigin turns millimetres into page pixels, and PlaceCaptionLines combines lines,
// measured widths, line height and origin into positions. A break at the end of the text opens no
// further line, while empty lines between others are kept because they still take up height.
TEST(PhotoboothCaptionLines, CutAtLineBreaks)
{
    const struct { const char* text; std::vector<wxString> lines; } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"a\rb", {"ab"}},
        {"\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionLines(c.text), c.lines) << c.text;
}

TEST(PhotoboothCaptionOrigin, MillimetresInFloatingPoint)
{
    // Fractions are cut, not rounded: 200 * 2480 / 210 = 2361.9 gives 2361.
    const struct { int left, top, w, h; double wmm, hmm; wxPoint at; } cases[] = {
        {10, 20, 2480, 3508, 210, 297, wxPoint(118, 236)},  // 11.81 px/mm, not 11
        {10, 20, 1240, 1754, 210, 297, wxPoint(59, 118)},   // 150 dpi
        {0, 0, 2480, 3508, 210, 297, wxPoint(0, 0)},
        {200, 200, 2480, 3508, 210, 297, wxPoint(2361, 2362)},
        {10, 10, 0, 0, 0, 0, wxPoint(0, 0)},                // no paper: no division
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionOrigin(c.left, c.top, c.w, c.h, c.wmm, c.hmm), c.at) << c.left << "," << c.top;
}

TEST(PhotoboothCaptionPlacement, LinesKeepTheirHeightAndCentre)
{
    // With a line height of 10 the third line sits at 7 + 2 * 10 = 27. Centring moves a line by
    // half its difference from the widest: 5 + (40 - 20) / 2 = 15. Empty lines get no entry in the
    // result.
    const wxPoint origin(5, 7);
    const struct {
        const char* name;
        std::vector<wxString> lines;
        std::vector<int> widths;
        bool center;
        std::vector<wxPoint> at;
    } cases[] = {
        {"one line at the origin", {"ab"}, {20}, true, {wxPoint(5, 7)}},
        {"empty middle line keeps its height", {"ab", "", "abcd"}, {20, 0, 40}, false,
         {wxPoint(5, 7), wxPoint(5, 27)}},
        {"centred on the widest", {"ab", "", "abcd"}, {20, 0, 40}, true, {wxPoint(15, 7), wxPoint(5, 27)}},
        {"one empty line draws nothing", {""}, {0}, false, {}},
    };
    for (const auto& c : cases)
    {
        const std::vector<PlacedLine> placed = PlaceCaptionLines(c.lines, c.widths, 10, origin, c.center);
        std::vector<wxPoint> at;
        for (const PlacedLine& line : placed)
            at.push_back(line.position);
        EXPECT_EQ(at, c.at) << c.name;
    }
}

}  // namespace
