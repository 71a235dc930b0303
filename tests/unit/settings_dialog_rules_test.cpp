// varlen-test: sanitize
// The value rules under the settings dialogs and the web commands: choice
// positions of the auto-bracket settings, typed sharpening amounts, the
// build date and the update-check address.
#include <gtest/gtest.h>

#include "dialogs/AutoBracketChoices.h"
#include "dialogs/SharpeningAmount.h"
#include "mainwindow/WebAddresses.h"

namespace {

TEST(AutoBracketChoices, ShotCountsMapOntoTheirItemsAndBack)
{
    // The items are the odd counts from 3 to 15, so a count sits at (count - 3) / 2: 9 is at
    // position 3 and comes back as 9. Any other stored number, even or out of range, falls back to
    // position 0 and so to 3.
    const struct
    {
        int stored;
        int position;
        int back;
    } cases[] = {
        {3, 0, 3}, {5, 1, 5}, {7, 2, 7}, {9, 3, 9}, {11, 4, 11}, {13, 5, 13}, {15, 6, 15},
        {4, 0, 3}, {1, 0, 3}, {17, 0, 3}, {-5, 0, 3}, {0, 0, 3},
    };
    const wxArrayString items = AutoBracketShotItems();
    ASSERT_EQ(items.size(), 7u);
    for (const auto& c : cases)
    {
        const int position = AutoBracketShotsPosition(c.stored);
        EXPECT_EQ(position, c.position) << c.stored;
        EXPECT_EQ(AutoBracketShotsAt(position), c.back) << c.stored;
        EXPECT_EQ(items[size_t(position)], wxString::Format("%d", c.back));
    }
    // -1 is what wxWidgets controls give for no selection.
    for (int position : {-1, 7, 100})
        EXPECT_EQ(AutoBracketShotsAt(position), 3) << position;
}

TEST(AutoBracketChoices, IntervalsLandOnTheListWhateverIsStored)
{
    // Intervals are stored in thirds of a stop, one above their position: 4 is at position 3 and
    // reads "1 1/3". A number off the list goes to the nearer end, so 99 becomes "4", unlike the
    // shot counts, which go back to the first item.
    const struct
    {
        int stored;
        int position;
        const char* item;
    } cases[] = {
        {1, 0, "1/3"}, {3, 2, "1"}, {4, 3, "1 1/3"}, {12, 11, "4"},
        {0, 0, "1/3"}, {-3, 0, "1/3"}, {13, 11, "4"}, {99, 11, "4"},
    };
    const wxArrayString items = AutoBracketIntervalItems();
    ASSERT_EQ(items.size(), 12u);
    for (const auto& c : cases)
    {
        EXPECT_EQ(AutoBracketIntervalPosition(c.stored), c.position) << c.stored;
        EXPECT_EQ(items[size_t(c.position)], c.item);
    }
    for (int position = 0; position < 12; ++position)
        EXPECT_EQ(AutoBracketIntervalAt(position), position + 1);
    // Positions outside the list are held to its ends in the same way.
    EXPECT_EQ(AutoBracketIntervalAt(-1), 1);
    EXPECT_EQ(AutoBracketIntervalAt(12), 12);
}

TEST(SharpeningAmountText, OnlyWholeNumbersFromOneTo95AreAmounts)
{
    // Blanks around the number are dropped and one leading zero passes, but "001" is refused
    // although its value is 1. Signs, fractions and exponents are not read as numbers here.
    const struct
    {
        const char* text;
        bool valid;
        int amount;
    } cases[] = {
        {"1", true, 1}, {"75", true, 75}, {"95", true, 95}, {" 40 ", true, 40}, {"07", true, 7},
        {"0", false, 0}, {"96", false, 0}, {"200", false, 0}, {"", false, 0}, {"-5", false, 0},
        {"+5", false, 0}, {"4.5", false, 0}, {"1e1", false, 0}, {"abc", false, 0}, {"001", false, 0},
    };
    for (const auto& c : cases)
    {
        // Starts at -1, which no valid text gives, to show that a refused text leaves the caller's
        // amount untouched.
        int amount = -1;
        EXPECT_EQ(ParseSharpeningAmount(c.text, &amount), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(amount, c.valid ? c.amount : -1) << '"' << c.text << '"';
    }
}

TEST(WebAddresses, TheBuildDateLosesItsBlanks)
{
    // The compiler's date pads a day below 10 with a blank, hence the two blanks in "Mar  5 2010";
    // both must go.
    const struct
    {
        const char* compilerDate;
        const char* text;
    } cases[] = {
        {"Mar  5 2010", "Mar52010"},
        {"Dec 26 2026", "Dec262026"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildDateText(c.compilerDate), c.text) << c.compilerDate;
}

TEST(WebAddresses, TheUpdateCheckNamesTheBuildAndProduct)
{
    EXPECT_TRUE(wxString(kMakerWebSite).StartsWith("https://"));
    // The date goes into the query as letters and digits alone, so it needs no escaping there.
    EXPECT_EQ(UpdateCheckAddress(BuildDateText("Mar  5 2010")),
              wxString(kMakerWebSite) + "/upgrade.php?id=x&build=Mar52010&product=varlenmac");
}

}  // namespace
