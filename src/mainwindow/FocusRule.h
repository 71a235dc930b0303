#pragma once
// Where a window's keyboard focus belongs after its controls were enabled,
// disabled, shown or hidden. GTK drops the focus of a control that becomes
// unusable and never gives it back, and a window without a focused control
// hears no key of its own: the window asks this rule and moves the focus.

#include <vector>

// `usable`: the window's focusable controls in tab order, true for each
// one shown and enabled now. `focused`: the control that had the focus
// (-1 when none). `lender`: the control that lost the focus by becoming
// unusable and gets it back once usable again (-1 when none).
// Returns the control that should hold the focus: the lender when usable,
// else the focused control when usable, else the next usable control after
// the focused one (or after the lender) in tab order, going round; -1 when
// no control is usable.
int FocusHolder(const std::vector<bool>& usable, int focused, int lender);
