/*
 * Scans a table linearly for a code and hands back pointers into the caller's array, never copies,
 * so the results must not outlive that table.
 */
#include "mainwindow/ValueLookup.h"

#include <algorithm>

const ValuePairs* FindValue(uint32_t value, const ValuePairs* table, int count)
{
    if (table == nullptr)
        return nullptr;
    for (int i = 0; i < count; ++i)
        if (table[i].value == value)
            return &table[i];
    return nullptr;
}

std::vector<const ValuePairs*> RowsForValues(const ValuePairs* table, int count,
                                             const int32_t* values, int valueCount)
{
    std::vector<const ValuePairs*> rows;
    if (values == nullptr)
        return rows;
    // 200 is cut to 128; a negative count stays negative, so the loop does not run.
    const int n = std::min(valueCount, kMaxDescribedValues);
    for (int i = 0; i < n; ++i)
        if (const ValuePairs* row = FindValue(static_cast<uint32_t>(values[i]), table, count))
            rows.push_back(row);
    return rows;
}
