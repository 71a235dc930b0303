#include "dialogs/AutoBracketChoices.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

const int kShotCounts[] = {3, 5, 7, 9, 11, 13, 15};
const int kShotCountItems = int(sizeof kShotCounts / sizeof kShotCounts[0]);
const int kIntervalItems = 12;

}  // namespace

wxArrayString AutoBracketShotItems()
{
    wxArrayString items;
    items.Add(_("3"));
    items.Add(_("5"));
    items.Add(_("7"));
    items.Add(_("9"));
    items.Add(_("11"));
    items.Add(_("13"));
    items.Add(_("15"));
    return items;
}

wxArrayString AutoBracketIntervalItems()
{
    wxArrayString items;
    items.Add(_("1/3"));
    items.Add(_("2/3"));
    items.Add(_("1"));
    items.Add(_("1 1/3"));
    items.Add(_("1 2/3"));
    items.Add(_("2"));
    items.Add(_("2 1/3"));
    items.Add(_("2 2/3"));
    items.Add(_("3"));
    items.Add(_("3 1/3"));
    items.Add(_("3 2/3"));
    items.Add(_("4"));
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
    if (position < 0 || position >= kShotCountItems)
        return kShotCounts[0];
    return kShotCounts[position];
}

int AutoBracketIntervalPosition(int interval)
{
    return std::clamp(interval - 1, 0, kIntervalItems - 1);
}

int AutoBracketIntervalAt(int position)
{
    return std::clamp(position + 1, 1, kIntervalItems);
}
