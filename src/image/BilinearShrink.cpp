/*
 * Shrinks RGB images row by row with bilinear weights. The BilinearShrink constructor works out
 * the source positions and weights of every output column and row; ShrinkRow then applies them
 * through ShrinkScalar or ShrinkAvx2, which must give the same bytes. SourceRowPair holds the two
 * source rows needed at a time. Its caller stores source rows with Receive or Keep, and asks for
 * an output row once both of its rows are held.
 */
#include "image/BilinearShrink.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VARLEN_SHRINK_AVX2 1
#endif

namespace {

using Column = BilinearShrink::Column;

std::atomic<bool> g_vectorPathAllowed{true};

void ShrinkScalar(const Column* columns, size_t count, const unsigned char* upper, const unsigned char* lower,
                  double fy, double upperWeight, unsigned char* out)
{
    for (size_t i = 0; i < count; ++i, out += 3) {
        const Column& col = columns[i];
        const unsigned char* tl = upper + col.left;
        const unsigned char* tr = upper + col.right;
        const unsigned char* bl = lower + col.left;
        const unsigned char* br = lower + col.right;
        // With both weights at 0.5, samples 10 and 20 above and 30 and 41 below give 2.5 + 5 + 7.5
        // + 10.25 = 25.25, stored as 25.
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<unsigned char>(int(tl[c] * (1 - col.fx) * upperWeight + tr[c] * col.fx * upperWeight
                                                    + bl[c] * fy * (1 - col.fx) + br[c] * col.fx * fy));
    }
}

#ifdef VARLEN_SHRINK_AVX2

// A pixel's three samples and the one after them, as doubles.
__attribute__((target("avx2"))) inline __m256d LoadPixel(const unsigned char* samples)
{
    int32_t bytes;
    // Reads one byte beyond the pixel, which for the last pixel of a row is the padding. The copy
    // also avoids an unaligned int access.
    std::memcpy(&bytes, samples, 4);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)));
}

// The same products and sums as ShrinkScalar, in the same order, for the
// three channels at once. Without FMA in the target nothing is fused, so
// each step rounds as the scalar code does.
__attribute__((target("avx2"))) void ShrinkAvx2(const Column* columns, size_t count, const unsigned char* upper,
                                                 const unsigned char* lower, double fy, double upperWeight,
                                                 unsigned char* out)
{
    const __m256d lowerFactor = _mm256_set1_pd(fy);
    const __m256d upperFactor = _mm256_set1_pd(upperWeight);
    // The low byte of each of the first three 32-bit samples.
    const __m128i firstBytes = _mm_setr_epi8(0, 4, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    for (size_t i = 0; i < count; ++i, out += 3) {
        const Column& col = columns[i];
        const __m256d leftFactor = _mm256_set1_pd(1 - col.fx);
        const __m256d rightFactor = _mm256_set1_pd(col.fx);
        const __m256d tl = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(upper + col.left), leftFactor), upperFactor);
        const __m256d tr = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(upper + col.right), rightFactor), upperFactor);
        // The lower weight comes first here, unlike in the other three products, because
        // ShrinkScalar multiplies in that order; swapping the factors could change the rounding.
        const __m256d bl = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(lower + col.left), lowerFactor), leftFactor);
        const __m256d br = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(lower + col.right), rightFactor), lowerFactor);
        const __m256d sum = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(tl, tr), bl), br);
        // Truncated like int(); every sample lies in 0 to 255.
        const __m128i samples = _mm_shuffle_epi8(_mm256_cvttpd_epi32(sum), firstBytes);
        const int32_t pixel = _mm_cvtsi128_si32(samples);
        // Three bytes, not four, so that nothing is written past the end of the output row.
        std::memcpy(out, &pixel, 3);
    }
}

bool HasAvx2()
{
    // The processor is asked once, but the switch is read for every row, so AllowVectorPath also
    // affects shrinks that already exist.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_vectorPathAllowed.load(std::memory_order_relaxed);
}

#endif

}  // namespace

void BilinearShrink::AllowVectorPath(bool allowed)
{
    g_vectorPathAllowed = allowed;
}

BilinearShrink::BilinearShrink(int srcWidth, int srcHeight, int width, int height)
    : m_srcWidth(srcWidth), m_columns(size_t(width)), m_rows(size_t(height))
{
    // At least 1 for a permitted target size; a zero width or height is not handled.
    const double xRatio = double(srcWidth) / width;
    const double yRatio = double(srcHeight) / height;

    // Positions accumulate by addition, as they always have: multiplying
    // instead moves some of them by a rounding step.
    double sx = 0.5 * xRatio;
    // Five pixels shrunk to two give a ratio of 2.5 and positions 1.25 and 3.75: first pixels 1
    // and 2 with fx 0.25, then 3 and 4 with fx 0.75. At equal sizes the positions fall on halves,
    // so neighbours are blended rather than copied.
    for (int column = 0; column < width; ++column, sx += xRatio) {
        const int ix = std::min(int(sx), srcWidth - 1);
        // The last source pixel has no right neighbour and is paired with itself, which keeps
        // reads inside the row.
        const int right = ix < srcWidth - 1 ? ix + 1 : ix;
        m_columns[size_t(column)] = { uint32_t(ix) * 3, uint32_t(right) * 3, sx - ix };
    }

    double sy = 0.5 * yRatio;
    for (int row = 0; row < height; ++row, sy += yRatio) {
        const int iy = std::min(int(sy), srcHeight - 1);
        const double fy = sy - iy;
        m_rows[size_t(row)] = { iy, iy < srcHeight - 1 ? iy + 1 : iy, fy, 1 - fy };
    }
}

void BilinearShrink::ShrinkRow(int row, const unsigned char* upper, const unsigned char* lower,
                               unsigned char* out) const
{
    const Row& r = m_rows[size_t(row)];
#ifdef VARLEN_SHRINK_AVX2
    if (HasAvx2())
        return ShrinkAvx2(m_columns.data(), m_columns.size(), upper, lower, r.lowerWeight, r.upperWeight, out);
#endif
    ShrinkScalar(m_columns.data(), m_columns.size(), upper, lower, r.lowerWeight, r.upperWeight, out);
}

// Keeps a reference, so the shrink must outlive the pair. m_length has to stay declared before
// m_rows, whose size is computed from it.
SourceRowPair::SourceRowPair(const BilinearShrink& shrink)
    : m_shrink(shrink), m_length(shrink.SourceRowLength()), m_rows(2 * m_length)
{
}

unsigned char* SourceRowPair::Receive(int sourceRow)
{
    // The row counts as held before its bytes are written, so the caller must fill the slot before
    // shrinking. Receiving row 6 replaces row 4 and leaves row 5.
    m_held[size_t(sourceRow % 2)] = sourceRow;
    return Slot(sourceRow);
}

void SourceRowPair::Keep(int sourceRow, const unsigned char* source)
{
    // The padding is left out, so the source needs only its RGB bytes.
    std::memcpy(Receive(sourceRow), source, m_length - BilinearShrink::RowPadding);
}

void SourceRowPair::ShrinkRow(int row, unsigned char* out) const
{
    // Neighbouring rows differ in parity and so never share a slot. Whether the slots hold the
    // right rows is not checked here; Holds tells the caller.
    m_shrink.ShrinkRow(row, Slot(m_shrink.UpperRow(row)), Slot(m_shrink.LowerRow(row)), out);
}
