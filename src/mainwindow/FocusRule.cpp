/*
 * Tries two preferred controls, then searches the tab order in a circle, keeping no state between
 * calls.
 */
#include "mainwindow/FocusRule.h"

#include <cstddef>

namespace {

bool Usable(const std::vector<bool>& usable, int index)
{
    return index >= 0 && index < int(usable.size()) && usable[size_t(index)];
}

}  // namespace

int FocusHolder(const std::vector<bool>& usable, int focused, int lender)
{
    if (Usable(usable, lender))
        return lender;
    if (Usable(usable, focused))
        return focused;
    const int count = int(usable.size());
    int from = focused >= 0 && focused < count ? focused : lender;
    if (from < 0 || from >= count)
        from = count - 1;  // none to start from: the first usable control
    // With 4 controls and from 2 this tries 3, 0, 1, 2; an empty list skips the loop, so the
    // modulo never divides by zero.
    for (int step = 1; step <= count; ++step)
    {
        const int index = (from + step) % count;
        if (usable[size_t(index)])
            return index;
    }
    return -1;
}
