// varlen-test: sanitize
// Where the keyboard focus goes when controls are disabled, hidden or
// enabled again: a table of window states, one row per situation.
#include <gtest/gtest.h>

#include "mainwindow/FocusRule.h"

#include <string>
#include <vector>

namespace {

// "x" a usable control, "." one disabled or hidden, in tab order.
std::vector<bool> Controls(const std::string& states)
{
    std::vector<bool> usable;
    for (char state : states)
        usable.push_back(state == 'x');
    return usable;
}

TEST(FocusHolder, KeepsGivesBackOrMovesOnInTabOrder)
{
    const struct
    {
        const char* situation;
        const char* controls;
        int focused;
        int lender;
        int holder;
    } cases[] = {
        {"the focused control stays usable", "xxxx", 1, -1, 1},
        {"the focused control was disabled: the next one", "x.xx", 1, -1, 2},
        {"disabled ones are passed over", "x..x", 1, -1, 3},
        {"the last control was disabled: round to the first", "xx.", 2, -1, 0},
        {"round past disabled ones", ".x..", 3, -1, 1},
        {"nothing usable: nobody", "....", 1, -1, -1},
        {"only the focused one, now disabled: nobody", ".", 0, -1, -1},
        {"the lender is usable again: it gets the focus back", "xxxx", 3, 1, 1},
        {"the lender is still disabled: the focused one keeps it", "x.xx", 2, 1, 2},
        {"both unusable: the next after the focused one", "x..x", 2, 1, 3},
        {"no focus yet: the first usable control", "..xx", -1, -1, 2},
        {"no focus, a lender still disabled: the next after it", "x.x.", -1, 1, 2},
        {"a lender out of range is ignored", "xx", 0, 7, 0},
        {"no controls at all", "", -1, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FocusHolder(Controls(c.controls), c.focused, c.lender), c.holder) << c.situation;
}

}  // namespace
