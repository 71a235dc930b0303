#pragma once

#include <cstdint>
#include <vector>

#include "mainwindow/ValueTables.h"

// A property description lists at most this many values.
constexpr int kMaxDescribedValues = 128;

// The first row whose code is `value`, or null (also for a null table or a
// count below 1). First match decides: an earlier row shadows a later one.
const ValuePairs* FindValue(uint32_t value, const ValuePairs* table, int count);

// The rows for the values a camera describes, in the camera's order; values
// with no row are skipped. At most kMaxDescribedValues values are read, so a
// bogus count from the camera cannot run past its description record.
std::vector<const ValuePairs*> RowsForValues(const ValuePairs* table, int count,
                                             const int32_t* values, int valueCount);
