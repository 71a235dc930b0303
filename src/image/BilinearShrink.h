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
#include <cstdint>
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

    // Source rows are RGB bytes followed by at least RowPadding readable
    // bytes: a pixel's three samples are read together with the byte after
    // them, which is thrown away.
    static const size_t RowPadding = 1;
    size_t SourceRowLength() const { return size_t(m_srcWidth) * 3 + RowPadding; }

    // Writes output row `row` (Width() pixels) from its upper and lower
    // source rows.
    void ShrinkRow(int row, const unsigned char* upper, const unsigned char* lower, unsigned char* out) const;

    // Where the processor has them, rows are shrunk with vector
    // instructions; tests switch that off to pin the plain loop as well.
    static void AllowVectorPath(bool allowed);

    // 16 bytes, so that a row's columns and its two source rows stay in the
    // first-level cache together with the decoder's own buffers.
    struct Column
    {
        uint32_t left;   // offset of the left pixel in a source row
        uint32_t right;  // of the right neighbour (the left one in the last column)
        double fx;       // the right pixel's weight; the left one's is 1 - fx
    };

private:
    struct Row
    {
        int upper;
        int lower;
        double lowerWeight;  // fy
        double upperWeight;  // 1 - fy
    };

    int m_srcWidth;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
};

// The two source rows a shrink reads, kept by the parity of their row
// number: an output row's two rows are always the last two read when the
// source rows are read in order.
class SourceRowPair
{
public:
    explicit SourceRowPair(const BilinearShrink& shrink);

    bool Holds(int sourceRow) const { return m_held[size_t(sourceRow % 2)] == sourceRow; }
    // Where source row `sourceRow` is to be written (SourceRowLength() bytes,
    // the padding included); from then on the pair holds that row.
    unsigned char* Receive(int sourceRow);
    // Copies a row that lives elsewhere into the pair.
    void Keep(int sourceRow, const unsigned char* source);
    // Output row `row` from its two source rows, which must be held.
    void ShrinkRow(int row, unsigned char* out) const;

private:
    unsigned char* Slot(int sourceRow) { return m_rows.data() + size_t(sourceRow % 2) * m_length; }
    const unsigned char* Slot(int sourceRow) const { return m_rows.data() + size_t(sourceRow % 2) * m_length; }

    const BilinearShrink& m_shrink;
    size_t m_length;
    std::vector<unsigned char> m_rows;
    int m_held[2] = { -1, -1 };
};
