/*
 * Collects per-channel pixel counts and turns them into clipped curves on first read. Counting
 * through Set or CountRow comes first; a getter then runs Normalise, which rewrites the bins in
 * place, so a new picture has to start with Reset.
 */
#include "image/Histogram.h"

#include <algorithm>
#include <cstring>

Histogram::Histogram()
{
    Reset();
}

void Histogram::Reset()
{
    // Clearing this flag lets the next read normalise again.
    m_normalised = false;
    m_count = 0;
    m_maxAll = m_maxRed = m_maxGreen = m_maxBlue = 0;
    std::memset(m_red, 0, sizeof m_red);
    std::memset(m_green, 0, sizeof m_green);
    std::memset(m_blue, 0, sizeof m_blue);
    std::memset(m_mean, 0, sizeof m_mean);
    std::memset(m_odd, 0, sizeof m_odd);
    std::memset(m_all, 0, sizeof m_all);
}

// Takes pixels in pairs, the second of each going to m_odd. For 5 pixels the loop counts 4 and
// leaves rgb on the fifth, which Set counts along with its own m_count step.
void Histogram::CountRow(const unsigned char* rgb, size_t pixels)
{
    const size_t pairs = pixels / 2;
    m_count += uint32_t(pairs * 2);
    for (const unsigned char* end = rgb + pairs * 6; rgb < end; rgb += 6) {
        ++m_red[rgb[0]];
        ++m_green[rgb[1]];
        ++m_blue[rgb[2]];
        ++m_mean[(rgb[0] + rgb[1] + rgb[2]) / 3];
        ++m_odd[0][rgb[3]];
        ++m_odd[1][rgb[4]];
        ++m_odd[2][rgb[5]];
        ++m_odd[3][(rgb[3] + rgb[4] + rgb[5]) / 3];
    }
    if (pixels % 2 != 0)
        Set(rgb[0], rgb[1], rgb[2]);
}

void Histogram::Normalise()
{
    if (m_normalised)
        return;
    m_normalised = true;
    m_maxAll = m_maxRed = m_maxGreen = m_maxBlue = 0;
    // 1000 pixels give a limit of 20; fewer than 50 give 0, which empties the curves.
    const uint32_t limit = m_count / 50;
    for (int i = 0; i < 256; ++i) {
        m_red[i] += m_odd[0][i];
        m_green[i] += m_odd[1][i];
        m_blue[i] += m_odd[2][i];
        m_mean[i] += m_odd[3][i];
        // Must come before the channels are clipped, as it needs their full counts.
        m_all[i] = (m_red[i] + m_green[i] + m_blue[i] + m_mean[i]) / 4;
        m_all[i] = std::min(m_all[i], limit);
        m_red[i] = std::min(m_red[i], limit);
        m_green[i] = std::min(m_green[i], limit);
        m_blue[i] = std::min(m_blue[i], limit);
        m_maxAll = std::max(m_maxAll, m_all[i]);
        m_maxRed = std::max(m_maxRed, m_red[i]);
        m_maxGreen = std::max(m_maxGreen, m_green[i]);
        m_maxBlue = std::max(m_maxBlue, m_blue[i]);
    }
}

// The pointer refers to a member array, so the value read is the normalised one.
uint32_t Histogram::Bin(const uint32_t* bins, int i)
{
    Normalise();
    if (i < 0 || i > 255 || m_maxAll == 0)
        return 0;
    return bins[i];
}

uint32_t Histogram::GetRed(int i) { return Bin(m_red, i); }
uint32_t Histogram::GetGreen(int i) { return Bin(m_green, i); }
uint32_t Histogram::GetBlue(int i) { return Bin(m_blue, i); }
uint32_t Histogram::GetAll(int i) { return Bin(m_all, i); }
