/*
 * Maps choice positions to stored settings and back. Shot counts are looked up in a table, while
 * intervals use plain arithmetic because the item order makes an interval its position plus one.
 */
#include "dialogs/AutoBracketChoices.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

const int kShotCounts[] = {3, 5, 7, 9, 11, 13, 15};
const int kShotCountItems = int(sizeof kShotCounts / sizeof kShotCounts[0]);
// Thirds of a stop, 1 to 12.
const char* const kIntervalTexts[] = {"1/3",   "2/3",   "1", "1 1/3", "1 2/3", "2",
                                      "2 1/3", "2 2/3", "3", "3 1/3", "3 2/3", "4"};
const int kIntervalItems = int(sizeof kIntervalTexts / sizeof kIntervalTexts[0]);

}  // namespace

wxArrayString AutoBracketShotItems()
{
    wxArrayString items;
    for (int shots : kShotCounts)
        items.Add(wxString::Format("%d", shots));
    return items;
}

wxArrayString AutoBracketIntervalItems()
{
    wxArrayString items;
    for (const char* text : kIntervalTexts)
        items.Add(wxGetTranslation(text));
    return items;
}

int AutoBracketShotsPosition(int numShots)
{
    for (int position = 0; position < kShotCountItems; ++position)
        if (kShotCounts[position] == numShots)
            return position;
    return 0;
}

int AutoBracketShotsAt(int position)
{
    // Catches wxNOT_FOUND (-1) too, which a choice reports when nothing is selected.
    if (position < 0 || position >= kShotCountItems)
        return kShotCounts[0];
    return kShotCounts[position];
}

int AutoBracketIntervalPosition(int interval)
{
    // Interval 4 gives position 3 ("1 1/3"); 0 gives 0 and 20 gives 11. Reordering kIntervalTexts
    // would break this.
    return std::clamp(interval - 1, 0, kIntervalItems - 1);
}

int AutoBracketIntervalAt(int position)
{
    return std::clamp(position + 1, 1, kIntervalItems);
}
