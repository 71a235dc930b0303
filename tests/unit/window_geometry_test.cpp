// varlen-test: sanitize
#include <gtest/gtest.h>

#include "mainwindow/WindowGeometry.h"

#include <string>

// The height is the column plus 60, raised to 600 if smaller, and then cut to the work area: 800 +
// 60 = 860, but 700 on a screen of 700. The cut comes last, so a screen of 500 gives 500 although
// the default is larger.
TEST(WindowGeometry, FirstStartHeightShowsTheColumnWithinTheWorkArea)
{
    struct Case
    {
        int column;
        // A value of 0 means unknown and sets no bound; taken as a real height it would leave no
        // window.
        int workArea;
        int height;
    };
    // Default 600, 60 around the column.
    const Case cases[] = {
        {400, 1000, 600},   // the column fits the default: kept
        {540, 1000, 600},   // exactly
        {800, 1000, 860},   // grown to the column
        {800, 700, 700},    // bounded by the work area: the column scrolls
        {400, 500, 500},    // a screen below the default
        {800, 0, 860},      // no work area known
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstStartHeight(600, c.column, 60, c.workArea), c.height) << c.column << " in " << c.workArea;
}

namespace {

// Seen as rectangles, so that a failure prints all four numbers.
std::string Text(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

}  // namespace

// The size is settled before the position. A one-pixel window at 1270 grows to 615 wide and would
// reach 1885, so it moves left to 1280 - 615 = 665 and up to 1024 - 145 = 879.
TEST(WindowGeometry, AStoredRectangleIsBroughtInsideTheWorkAreaAndAboveTheMinimum)
{
    struct Case
    {
        const char* what;
        wxRect stored;
        wxRect workArea;
        // Wins over the work area: 1000x700 keeps its size on an 800x600 screen and sits at the
        // top left corner, reaching past the right and bottom edges. A minimum of 0 still leaves
        // sides of one pixel.
        wxSize minimum;
        wxRect fitted;
    };
    // A 1280 x 1024 screen with a 27-pixel panel along its top.
    const wxRect screen(0, 27, 1280, 997);
    const wxSize least(615, 145);
    // The work area ends at 1280 and at 27 + 997 = 1024. A 617x535 window off the right edge thus
    // lands at x = 663, and one off the bottom at y = 489.
    const Case cases[] = {
        {"fits: kept", {200, 100, 617, 535}, screen, least, {200, 100, 617, 535}},
        {"fills the work area exactly", {0, 27, 1280, 997}, screen, least, {0, 27, 1280, 997}},
        {"the minimum exactly", {0, 879, 615, 145}, screen, least, {0, 879, 615, 145}},
        {"far too big", {0, 0, 32765, 32742}, screen, least, {0, 27, 1280, 997}},
        {"too wide only", {100, 100, 2000, 500}, screen, least, {0, 100, 1280, 500}},
        {"too tall only", {100, 300, 700, 1500}, screen, least, {100, 27, 700, 997}},
        {"one pixel", {200, 100, 1, 1}, screen, least, {200, 100, 615, 145}},
        {"one pixel at the right edge", {1270, 1000, 1, 1}, screen, least, {665, 879, 615, 145}},
        {"sides of 0 and below", {200, 100, 0, -5}, screen, least, {200, 100, 615, 145}},
        {"no minimum: at least a pixel", {200, 100, 0, -5}, screen, {0, 0}, {200, 100, 1, 1}},
        {"partly off the left", {-300, 100, 617, 535}, screen, least, {0, 100, 617, 535}},
        {"partly off the right", {1000, 100, 617, 535}, screen, least, {663, 100, 617, 535}},
        {"under the panel at the top", {200, 0, 617, 535}, screen, least, {200, 27, 617, 535}},
        {"partly off the bottom", {200, 900, 617, 535}, screen, least, {200, 489, 617, 535}},
        {"on a monitor that is gone, right", {3000, 100, 617, 535}, screen, least, {663, 100, 617, 535}},
        {"on a monitor that is gone, left", {-2000, -1500, 617, 535}, screen, least, {0, 27, 617, 535}},
        {"a work area away from the origin", {100, 100, 617, 535}, {1280, 0, 1920, 1080}, least,
         {1280, 100, 617, 535}},
        {"a minimum above the work area: the minimum, at the corner", {100, 100, 900, 650}, {0, 0, 800, 600},
         {1000, 700}, {0, 0, 1000, 700}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(FitIntoWorkArea(c.stored, c.workArea, c.minimum)), Text(c.fitted)) << c.what;
}

// The present rectangle is taken while the window is shown and neither maximised nor iconised;
// otherwise the kept one is returned unchanged.
TEST(WindowGeometry, AWindowKeepsItsRectangleOnlyWhileOnScreenAsPlaced)
{
    struct Case
    {
        bool shown;
        bool maximised;
        bool iconised;
        bool keepsPresent;
    };
    const Case cases[] = {
        {true, false, false, true},
        {true, true, false, false},    // the maximised size says nothing of its own
        {true, false, true, false},
        {true, true, true, false},
        {false, false, false, false},  // hidden: its size leaves out the frame
        {false, true, false, false},
    };
    // Differs from present in all four numbers, so a result mixed from both would fail.
    const wxRect kept(200, 100, 617, 535);
    const wxRect present(40, 60, 800, 600);
    for (const Case& c : cases)
    {
        EXPECT_EQ(RectToKeep(kept, present, c.shown, c.maximised, c.iconised), c.keepsPresent ? present : kept)
            << "shown " << c.shown << ", maximised " << c.maximised << ", iconised " << c.iconised;
    }
}
