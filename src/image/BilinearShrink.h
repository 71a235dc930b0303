#pragma once
// A bilinear shrink of RGB rows (3 bytes a pixel), worked out once for its
// sizes and then applied one output row at a time, so that a decoder can
// shrink each pair of source rows while they are still in the cache.
//
// Every output sample is the formula as written: each of the four pixels
// times its two factors, left to right, summed left to right in doubles and
// truncated. Other groupings of the same factors, or fixed point, round
// differently, and the results are pinned to the formula.

#include <cstddef>
#include <vector>

class BilinearShrink
{
public:
    // The target must be at least 1 x 1 and no larger than the source.
    BilinearShrink(int srcWidth, int srcHeight, int width, int height);

    int Width() const { return int(m_columns.size()); }
    int Height() const { return int(m_rows.size()); }

    // The two source rows output row `row` lies between (the same row twice
    // at the bottom edge); both grow with `row`.
    int UpperRow(int row) const { return m_rows[size_t(row)].upper; }
    int LowerRow(int row) const { return m_rows[size_t(row)].lower; }

    // Writes output row `row` (Width() pixels) from its upper and lower source
    // rows. `out` may be the upper row itself or lie before it: each output
    // pixel is written after every source pixel at or before it was read.
    void ShrinkRow(int row, const unsigned char* upper, const unsigned char* lower, unsigned char* out) const;

    struct Column
    {
        size_t left;   // byte offset of the left pixel in its row
        size_t right;  // of the right neighbour (the left one in the last column)
        double leftWeight;   // 1 - fx
        double rightWeight;  // fx
    };

private:
    struct Row
    {
        int upper;
        int lower;
        double lowerWeight;  // fy
        double upperWeight;  // 1 - fy
    };

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    // Leading columns whose right pixel is followed by at least one more byte
    // of its row: they may be read four bytes at a time.
    size_t m_wideColumns = 0;
};
