// Where a dialog's keyboard focus goes among its controls, in tab order.
#include "image/DialogKeys.h"

#include <gtest/gtest.h>

namespace {

using K = FocusKind;

TEST(DialogFocusChoice, PicksByKindThenByTabOrder)
{
    // chosen is a zero-based index into controls, or kNoFocus when the list is empty or wholly
    // Unusable. Together the rows rank the kinds PassesReturn, DefaultButton, Other, TakesReturn;
    // position only settles ties. For example, {DefaultButton, PassesReturn} gives 1 although the
    // button comes first, while two PassesReturn at 1 and 2 give 1.
    const struct
    {
        const char* name;
        std::vector<FocusKind> controls;
        std::size_t chosen;
    } cases[] = {
        {"nothing at all", {}, kNoFocus},
        {"nothing usable", {K::Unusable, K::Unusable}, kNoFocus},
        {"a choice first, then a field", {K::TakesReturn, K::Unusable, K::PassesReturn}, 2},
        {"the first of two fields", {K::Unusable, K::PassesReturn, K::PassesReturn}, 1},
        {"a choice and buttons: the default", {K::TakesReturn, K::TakesReturn, K::DefaultButton}, 2},
        {"a field beats the default button before it", {K::DefaultButton, K::PassesReturn}, 1},
        {"no default: a control of its own", {K::TakesReturn, K::Other, K::TakesReturn}, 1},
        {"only Return-takers: the first", {K::Unusable, K::TakesReturn, K::TakesReturn}, 1},
        {"the default beats a control of its own", {K::Other, K::DefaultButton}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseFocus(c.controls), c.chosen) << c.name;
}

}  // namespace
