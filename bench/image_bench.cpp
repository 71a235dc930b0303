// Speed of the image path, on inputs made in this run:
//   - Exif parsing of a camera JPEG against a full-size decode of it;
//   - jpeg_to_bitmap of a 5616 x 3744 JPEG into an 800 x 600 box with
//     histogram against libjpeg's plain decode at the same DCT scale, by
//     the clock and by processor time (ours shrinks on a second thread);
//   - jpeg_to_bitmap of it at full size (the preview window's) against
//     libjpeg's plain full-size decode.
// The bitmap form needs a display (run under xvfb-run); without one the
// pixel form (jpeg_to_image, everything but the wxBitmap) is timed.
//
// Given file names instead, prints for each the fields Exif read, as
// key=value lines, and the time the parse took.
#include "bench_timing.h"
#include "exif_fields.h"

#include "image/Exif.h"
#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "image/JpegGeometry.h"
#include "sdk/builder/FileBuilder.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/init.h>

#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Median of `runs` timings, with one untimed warm-up.
double Median(int runs, const std::function<void()>& work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(SecondsOf(work));
    return ::Median(times);
}

// Seconds per parse, the parse repeated until the timing is meaningful.
double ExifParseSeconds(const Bytes& file)
{
    int repeats = 1;
    for (;;) {
        const double seconds = SecondsOf([&] {
            for (int i = 0; i < repeats; ++i) {
                Exif exif(file.data(), file.size());
                if (exif.m_model.empty() && exif.m_iso < 0)
                    std::abort();
            }
        });
        if (seconds > 0.05 || repeats >= (1 << 20))
            return seconds / repeats;
        repeats *= 4;
    }
}


// Box so large that the picture is shown at its own size (the preview window's).
constexpr int kFullSize = 100000;

struct SideBySide
{
    double ours;     // median seconds
    double library;
    double oursCpu;  // median processor seconds, all threads
    double libraryCpu;
};

// Ours and the library's alternate, so that a busy machine slows both alike.
SideBySide TimeSideBySide(int runs, const std::function<void()>& ours, const std::function<void()>& library)
{
    ours();
    library();
    std::vector<double> oursTimes, libraryTimes, oursCpu, libraryCpu;
    for (int i = 0; i < runs; ++i) {
        const RunTimes o = TimesOf(ours);
        const RunTimes l = TimesOf(library);
        oursTimes.push_back(o.wall);
        oursCpu.push_back(o.cpu);
        libraryTimes.push_back(l.wall);
        libraryCpu.push_back(l.cpu);
    }
    return { ::Median(oursTimes), ::Median(libraryTimes), ::Median(oursCpu), ::Median(libraryCpu) };
}

int PrintFiles(int argc, char** argv)
{
    wxInitializer wx;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot be read\n";
            status = 1;
            continue;
        }
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::cout << "file=" << argv[i] << "\n";
        PrintExifFields(Exif(file.data(), file.size()), std::cout);
        std::printf("parse_us=%.3f\n\n", ExifParseSeconds(file) * 1e6);
        std::fflush(stdout);
    }
    return status;
}

// A GUI application when a display is there, so that bitmaps can be made.
bool StartGui(int& argc, char** argv)
{
    if (!std::getenv("DISPLAY"))
        return false;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return false;
    return wxTheApp->CallOnInit();
}

int RunBenchmark(int argc, char** argv)
{
    const bool gui = StartGui(argc, argv);
    std::unique_ptr<wxInitializer> console;
    if (!gui)
        console = std::make_unique<wxInitializer>();

    FileBuilder::ExifFields fields;
    fields.model = "Canon EOS 5D Mark II";
    fields.width = 5616;
    fields.height = 3744;
    fields.quality = 90;
    const Bytes jpeg = FileBuilder::BuildJpeg(fields);
    const int box[2] = { 800, 600 };
    const int denominator = ChooseDctScale(fields.width, fields.height, box[0], box[1]);
    std::printf("input: %d x %d JPEG, %zu bytes, box %d x %d, DCT scale 1/%d\n", fields.width, fields.height,
                jpeg.size(), box[0], box[1], denominator);

    const double exifSeconds = ExifParseSeconds(jpeg);
    const double fullDecode = Median(5, [&] { PlainDecode(jpeg, 1, 1); });
    std::printf("Exif parse:            %10.3f us\n", exifSeconds * 1e6);
    std::printf("full-size plain decode:%10.3f ms\n", fullDecode * 1e3);
    std::printf("parse / full decode:   1/%.0f (target: under 1/5000)\n", fullDecode / exifSeconds);

    Histogram histogram;
    const SideBySide fit = TimeSideBySide(21, [&] {
        if (gui)
            delete jpeg_to_bitmap(jpeg.data(), jpeg.size(), &histogram, 0, box[0], box[1], false, 0, false);
        else
            jpeg_to_image(jpeg.data(), jpeg.size(), &histogram, 0, box[0], box[1], false, 0, false);
    }, [&] { PlainDecode(jpeg, 1, denominator); });
    std::printf("%s with histogram:%10.3f ms\n", gui ? "jpeg_to_bitmap" : "jpeg_to_image ", fit.ours * 1e3);
    std::printf("plain decode at 1/%d:     %10.3f ms\n", denominator, fit.library * 1e3);
    std::printf("fit_decode_over_libjpeg=%.3f (goal: at most 1.1)\n", fit.ours / fit.library);
    std::printf("fit_decode_cpu_over_libjpeg=%.3f (processor time of all threads)\n", fit.oursCpu / fit.libraryCpu);

    // The preview window's form: the whole picture, no histogram.
    const SideBySide full = TimeSideBySide(9, [&] {
        if (gui)
            delete jpeg_to_bitmap(jpeg.data(), jpeg.size(), nullptr, 0, kFullSize, kFullSize, false, 0, false);
        else
            jpeg_to_image(jpeg.data(), jpeg.size(), nullptr, 0, kFullSize, kFullSize, false, 0, false);
    }, [&] { PlainDecode(jpeg, 1, 1); });
    std::printf("%s at full size:  %10.3f ms\n", gui ? "jpeg_to_bitmap" : "jpeg_to_image ", full.ours * 1e3);
    std::printf("plain decode at 1/1:     %10.3f ms\n", full.library * 1e3);
    std::printf("full_decode_over_libjpeg=%.3f (goal: at most 1.15)\n", full.ours / full.library);
    if (!gui)
        std::printf("(no display: timed without the final wxBitmap; run under xvfb-run for it)\n");

    if (gui)
        wxEntryCleanup();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        return PrintFiles(argc, argv);
    return RunBenchmark(argc, argv);
}
