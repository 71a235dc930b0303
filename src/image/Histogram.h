#pragma once
// 256-bin counts of the picture as shown (red, green, blue, and a combined
// curve), clipped once so that a few huge bins do not flatten the view.

#include <cstddef>
#include <cstdint>

class Histogram
{
public:
    Histogram();

    void Reset();
    // Counts one pixel: once in each channel, four times in the combined
    // curve (the three channels and their mean).
    void Set(unsigned char r, unsigned char g, unsigned char b)
    {
        ++m_count;
        ++m_red[r];
        ++m_green[g];
        ++m_blue[b];
        ++m_mean[(r + g + b) / 3];
    }
    // Counts `pixels` RGB pixels in a row as Set does.
    void CountRow(const unsigned char* rgb, size_t pixels);
    // Runs once: divides the combined curve by 4, clips every bin at
    // 1/50 of the pixel count and finds the maxima.
    void Normalise();

    // Bin i after normalising; 0 out of range or while the histogram is empty.
    uint32_t GetRed(int i);
    uint32_t GetGreen(int i);
    uint32_t GetBlue(int i);
    uint32_t GetAll(int i);

    uint32_t Count() const { return m_count; }

    uint32_t m_maxAll;
    uint32_t m_maxRed;
    uint32_t m_maxGreen;
    uint32_t m_maxBlue;

private:
    uint32_t Bin(const uint32_t* bins, int i);

    bool m_normalised;
    uint32_t m_count;
    uint32_t m_red[256];
    uint32_t m_green[256];
    uint32_t m_blue[256];
    // The combined curve is the three channels plus the mean, summed when
    // normalising: one count a channel per pixel instead of four in one bin.
    uint32_t m_mean[256];
    // Every second pixel of CountRow (red, green, blue, mean), added in when
    // normalising: a run of equal pixels then waits on two bins, not one.
    uint32_t m_odd[4][256];
    uint32_t m_all[256];
};
