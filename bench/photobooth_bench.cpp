// Speed of the photobooth page: a 2 x 2 A4 page at 300 dpi composed from
// four 5616 x 3744 JPEGs, with the default settings (sharpening on) and
// with crop-to-fit and rotation, against libjpeg alone decoding the same
// four files at the cell's DCT scale and at full size, one thread a file as
// the composer has. The three are timed in alternation, round after round,
// and compared by their medians.
//
// Prints key=value lines; compose_over_scaled_decode is the composed
// page's time over the four scaled decodes'.
#include "bench_timing.h"

#include "image/JpegGeometry.h"
#include "photobooth/PageComposer.h"
#include "photobooth/PageGeometry.h"
#include "sdk/builder/FileBuilder.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const int kShotWidth = 5616;
const int kShotHeight = 3744;
const int kRounds = 7;

// libjpeg alone, at 1/denominator; the rows are read and dropped.
void DecodeAtScale(const Bytes& jpeg, int denominator)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(denominator);
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPLE> row(size_t(cinfo.output_width) * cinfo.output_components);
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// Every file at 1/denominator, each on a thread of its own.
void DecodeAllAtScale(const std::vector<Bytes>& files, int denominator)
{
    std::vector<std::future<void>> running;
    for (const Bytes& file : files)
        running.push_back(std::async(std::launch::async, DecodeAtScale, std::cref(file), denominator));
    for (std::future<void>& decode : running)
        decode.get();
}

}  // namespace

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    wxInitAllImageHandlers();
    wxLogNull quiet;

    const wxString folder = wxFileName::CreateTempFileName("varlen-bench");
    wxRemoveFile(folder);
    wxMkdir(folder);
    PageJob job;
    job.page = PageFromPaper(PaperSize{210, 297});
    job.numberOfImages = 4;
    job.sharpeningAmount = 75;  // the default settings sharpen
    job.imageDir = folder;
    std::vector<Bytes> files;
    for (int i = 0; i < 4; ++i)
    {
        const Bytes jpeg =
            FileBuilder::EncodeJpeg(FileBuilder::SyntheticScene(kShotWidth, kShotHeight, i), kShotWidth, kShotHeight, 90);
        const std::string path = (folder + wxString::Format("/shot%d.jpg", i)).utf8_string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
        job.shots.push_back(wxString::FromUTF8(path));
        files.push_back(jpeg);
    }
    PageJob cropped = job;
    cropped.cropToFit = true;
    cropped.rotateToFitPaper = true;

    const PageGrid grid =
        LayOutPage(job.page.width, job.page.height, job.page.widthMm, ArtworkSizes(), job.rows, job.cols,
                   job.borderInMM).grid;
    const int scale = ChooseDctScale(kShotWidth, kShotHeight, grid.boxW, grid.boxH);

    std::vector<double> composed, composedCropped, scaled, full, headerSizes;
    for (int round = 0; round < kRounds; ++round)
    {
        composed.push_back(SecondsOf([&] { ComposePage(job); }));
        scaled.push_back(SecondsOf([&] { DecodeAllAtScale(files, scale); }));
        composedCropped.push_back(SecondsOf([&] { ComposePage(cropped); }));
        full.push_back(SecondsOf([&] { DecodeAllAtScale(files, 1); }));
        headerSizes.push_back(SecondsOf([&] {
            for (const wxString& shot : job.shots)
                JpegFileSize(shot);
        }));
    }
    for (const wxString& shot : job.shots)
        wxRemoveFile(shot);
    wxRmdir(folder);

    const double composeMs = Median(composed) * 1e3;
    const double croppedMs = Median(composedCropped) * 1e3;
    const double scaledMs = Median(scaled) * 1e3;
    const double fullMs = Median(full) * 1e3;
    std::printf("page_width=%d\npage_height=%d\ncell_dct_scale=1/%d\n", job.page.width, job.page.height, scale);
    std::printf("compose_ms=%.1f\ncompose_crop_rotate_ms=%.1f\n", composeMs, croppedMs);
    std::printf("scaled_decodes_ms=%.1f\nfull_decodes_ms=%.1f\n", scaledMs, fullMs);
    std::printf("jpeg_header_sizes_ms=%.3f\n", Median(headerSizes) * 1e3);
    std::printf("compose_over_scaled_decode=%.2f\n", composeMs / scaledMs);
    std::printf("compose_crop_rotate_over_scaled_decode=%.2f\n", croppedMs / scaledMs);
    std::printf("compose_over_full_decodes=%.2f\ncompose_crop_rotate_over_full_decodes=%.2f\n", composeMs / fullMs,
                croppedMs / fullMs);
    return 0;
}
