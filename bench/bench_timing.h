#pragma once
// What the timing programs share: a run's seconds (of the clock, and of the
// processor summed over the process's threads), the median of a set of
// runs, and libjpeg's own decode, the yardstick the program's decoding is
// held against.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <time.h>

// After the C headers it needs and does not include itself.
#include <jpeglib.h>

inline double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor seconds of every thread of the process so far.
inline double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct RunTimes
{
    double wall;
    double cpu;  // all threads of the process together
};

inline RunTimes TimesOf(const std::function<void()>& work)
{
    const double cpuStart = ProcessCpuSeconds();
    const double wall = SecondsOf(work);
    return { wall, ProcessCpuSeconds() - cpuStart };
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// libjpeg alone at scaleNumerator/scaleDenominator: the library's memory
// source and error manager, scanlines read one at a time into one buffer.
// The buffer is left uninitialised, as the program's own is: filling it
// first would charge the library for touching every page twice.
inline void PlainDecode(const std::vector<uint8_t>& jpeg, int scaleNumerator, int scaleDenominator)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = unsigned(scaleNumerator);
    cinfo.scale_denom = unsigned(scaleDenominator);
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * cinfo.output_components;
    const std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW row = pixels.get() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}
