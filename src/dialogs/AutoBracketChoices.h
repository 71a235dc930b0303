#pragma once
// How the auto-bracket dialog's two choices map to the stored settings.
// Every stored value lands on an item: a choice left without a selection
// would hand back nothing usable on OK.

#include <wx/arrstr.h>

// The items of the number-of-shots choice ("3" to "15") and of the
// stops-between-shots choice ("1/3" to "4").
wxArrayString AutoBracketShotItems();
wxArrayString AutoBracketIntervalItems();

// Position of a stored shot count: 5 to 15 (odd) their own, any other "3".
int AutoBracketShotsPosition(int numShots);
// The shot count of a position; any other position (none included) 3.
int AutoBracketShotsAt(int position);

// Position of a stored interval (thirds of a stop, 1 to 12), clamped onto
// the list.
int AutoBracketIntervalPosition(int interval);
// The interval of a position, clamped to 1 to 12.
int AutoBracketIntervalAt(int position);
