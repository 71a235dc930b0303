#include "image/BilinearShrink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VARLEN_SHRINK_AVX2 1
#endif

namespace {

using Column = BilinearShrink::Column;

unsigned char Sample(unsigned char tl, unsigned char tr, unsigned char bl, unsigned char br, const Column& col,
                     double fy, double upperWeight)
{
    return static_cast<unsigned char>(int(tl * col.leftWeight * upperWeight + tr * col.rightWeight * upperWeight
                                          + bl * fy * col.leftWeight + br * col.rightWeight * fy));
}

void ShrinkColumns(const Column* columns, size_t count, const unsigned char* upper, const unsigned char* lower,
                   double fy, double upperWeight, unsigned char* out)
{
    for (size_t i = 0; i < count; ++i, out += 3) {
        const Column& col = columns[i];
        const unsigned char* tl = upper + col.left;
        const unsigned char* tr = upper + col.right;
        const unsigned char* bl = lower + col.left;
        const unsigned char* br = lower + col.right;
        for (int c = 0; c < 3; ++c)
            out[c] = Sample(tl[c], tr[c], bl[c], br[c], col, fy, upperWeight);
    }
}

#ifdef VARLEN_SHRINK_AVX2

// Red, green, blue and the following byte as four doubles.
__attribute__((target("avx2"))) inline __m256d LoadPixel(const unsigned char* p)
{
    int32_t bytes;
    std::memcpy(&bytes, p, 4);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)));
}

// The same products and sums as Sample, in the same order, for the three
// channels at once (the fourth lane is thrown away). Without FMA in the
// target nothing is fused, so each step rounds as the scalar code does.
__attribute__((target("avx2"))) void ShrinkColumnsAvx2(const Column* columns, size_t count,
                                                        const unsigned char* upper, const unsigned char* lower,
                                                        double fy, double upperWeight, unsigned char* out)
{
    const __m256d lowerFactor = _mm256_set1_pd(fy);
    const __m256d upperFactor = _mm256_set1_pd(upperWeight);
    for (size_t i = 0; i < count; ++i, out += 3) {
        const Column& col = columns[i];
        const __m256d leftFactor = _mm256_set1_pd(col.leftWeight);
        const __m256d rightFactor = _mm256_set1_pd(col.rightWeight);
        const __m256d tl = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(upper + col.left), leftFactor), upperFactor);
        const __m256d tr = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(upper + col.right), rightFactor), upperFactor);
        const __m256d bl = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(lower + col.left), lowerFactor), leftFactor);
        const __m256d br = _mm256_mul_pd(_mm256_mul_pd(LoadPixel(lower + col.right), rightFactor), lowerFactor);
        const __m256d sum = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(tl, tr), bl), br);
        __m128i samples = _mm256_cvttpd_epi32(sum);
        samples = _mm_packus_epi32(samples, samples);
        samples = _mm_packus_epi16(samples, samples);
        const int32_t pixel = _mm_cvtsi128_si32(samples);
        // Three bytes only: the fourth may still be a source byte to read.
        std::memcpy(out, &pixel, 3);
    }
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

}  // namespace

BilinearShrink::BilinearShrink(int srcWidth, int srcHeight, int width, int height)
    : m_columns(size_t(width)), m_rows(size_t(height))
{
    const double xRatio = double(srcWidth) / width;
    const double yRatio = double(srcHeight) / height;
    const size_t srcStride = size_t(srcWidth) * 3;

    // Positions accumulate by addition, as they always have: multiplying
    // instead moves some of them by a rounding step.
    double sx = 0.5 * xRatio;
    for (int column = 0; column < width; ++column, sx += xRatio) {
        const int ix = std::min(int(sx), srcWidth - 1);
        const int right = ix < srcWidth - 1 ? ix + 1 : ix;
        const double fx = sx - ix;
        m_columns[size_t(column)] = { size_t(ix) * 3, size_t(right) * 3, 1 - fx, fx };
    }
    while (m_wideColumns < m_columns.size() && m_columns[m_wideColumns].right + 4 <= srcStride)
        ++m_wideColumns;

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
    size_t done = 0;
#ifdef VARLEN_SHRINK_AVX2
    if (HasAvx2()) {
        ShrinkColumnsAvx2(m_columns.data(), m_wideColumns, upper, lower, r.lowerWeight, r.upperWeight, out);
        done = m_wideColumns;
    }
#endif
    ShrinkColumns(m_columns.data() + done, m_columns.size() - done, upper, lower, r.lowerWeight, r.upperWeight,
                  out + done * 3);
}
