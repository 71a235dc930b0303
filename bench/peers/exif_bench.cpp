// Metadata parse against libexif and exiv2, side by side in one run, on the
// camera corpus (folders or files given) and on the file builder's files.
// Each library reads the file and looks up the fields the program keeps; the
// ratios say how many times longer each peer takes than ours.
#include "image/Exif.h"
#include "sdk/builder/FileBuilder.h"

#include <exiv2/exiv2.hpp>
#include <libexif/exif-data.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Both forms are made before any timing starts, so the copying is not charged to a library.
struct Input
{
    std::string name;
    Bytes bytes;
    // libexif reads no bare TIFF (a CR2): it gets the TIFF behind the header
    // that starts an APP1's contents.
    Bytes forLibexif;
};

Input MakeInput(std::string name, Bytes bytes)
{
    Input input{ std::move(name), std::move(bytes), {} };
    if (input.bytes.size() >= 4 && (input.bytes[0] == 'I' || input.bytes[0] == 'M'))
        input.forLibexif = { 'E', 'x', 'i', 'f', 0, 0 };
    input.forLibexif.resize(input.forLibexif.size() + input.bytes.size());
    std::copy(input.bytes.begin(), input.bytes.end(), input.forLibexif.end() - long(input.bytes.size()));
    return input;
}

// Seconds per call: the call repeated until a round takes long enough, the
// median of several rounds.
double SecondsPerCall(const std::function<void()>& call)
{
    using Clock = std::chrono::steady_clock;
    // Doubles the count until one round passes 10 ms, so the clock's own cost hardly matters. A
    // call of 3 us ends at 4096 repeats, about 12 ms, as 2048 take only about 6 ms. These rounds
    // also warm the caches and are not kept.
    int repeats = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < repeats; ++i)
            call();
        if (std::chrono::duration<double>(Clock::now() - start).count() > 0.01)
            break;
        repeats *= 2;
    }
    std::vector<double> rounds;
    for (int r = 0; r < 7; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < repeats; ++i)
            call();
        rounds.push_back(std::chrono::duration<double>(Clock::now() - start).count() / repeats);
    }
    // With seven rounds the median is the fourth smallest, so a few disturbed rounds do not move
    // it.
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

volatile size_t g_sink;

void ParseOurs(const Bytes& file)
{
    const Exif exif(file.data(), file.size());
    // Uses some of the parsed values so that the parse cannot be optimised away. A negative value
    // just wraps in the cast to size_t; the sum itself means nothing.
    g_sink = g_sink + exif.m_model.length() + size_t(exif.m_iso) + size_t(exif.m_time);
}

void ParseLibexif(const Bytes& file)
{
    ExifData* data = exif_data_new_from_data(file.data(), static_cast<unsigned int>(file.size()));
    if (!data)
        return;
    static const ExifTag kTags[] = { EXIF_TAG_MODEL, EXIF_TAG_ORIENTATION, EXIF_TAG_DATE_TIME,
                                     EXIF_TAG_EXPOSURE_TIME, EXIF_TAG_FNUMBER, EXIF_TAG_ISO_SPEED_RATINGS,
                                     EXIF_TAG_USER_COMMENT };
    size_t found = 0;
    // Counting the hits keeps the lookups alive. The macro searches libexif's directories one
    // after another, so no directory has to be named here.
    for (ExifTag tag : kTags)
        found += exif_data_get_entry(data, tag) != nullptr;
    g_sink = g_sink + found;
    // Drops the only reference, which frees the parsed data. Its cost is part of the timing, as
    // the destructor's is for the other two libraries.
    exif_data_unref(data);
}

void ParseExiv2(const Bytes& file)
{
    try {
        auto image = Exiv2::ImageFactory::open(file.data(), static_cast<long>(file.size()));
        // Opening only picks the image type; the Exif data is empty until the metadata has been
        // read.
        image->readMetadata();
        const Exiv2::ExifData& data = image->exifData();
        static const char* const kKeys[] = { "Exif.Image.Model", "Exif.Image.Orientation", "Exif.Image.DateTime",
                                             "Exif.Photo.ExposureTime", "Exif.Photo.FNumber",
                                             "Exif.Photo.ISOSpeedRatings", "Exif.Photo.UserComment",
                                             "Exif.Canon.FirmwareVersion", "Exif.Canon.OwnerName" };
        size_t found = 0;
        for (const char* key : kKeys)
            found += data.findKey(Exiv2::ExifKey(key)) != data.end();
        // Skipped when Exiv2 throws. The file is then still timed, but its figure covers the
        // failed attempt and not a full parse.
        g_sink = g_sink + found;
    } catch (const Exiv2::Error&) {
    }
}

// An unreadable file is reported and left out, and the run goes on with the others. Only the file
// name is kept for the output, without its folder.
void AddFile(const std::filesystem::path& path, std::vector<Input>& inputs)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return;
    }
    inputs.push_back(MakeInput(path.filename().string(),
                               Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())));
}

// One set of fields is changed step by step, so whatever is not set again carries over: the owner
// and the zeroed blocks reach all three files, and the byte order must be put back to little after
// the 40D. The last file is a CR2, so the TIFF form for libexif is exercised even when no files
// are given.
void AddBuilderFiles(std::vector<Input>& inputs)
{
    FileBuilder::ExifFields fields;
    fields.owner = "A. Photographer";
    fields.afInfo.assign(48, 0);
    fields.cameraInfo.assign(1536, 0);
    inputs.push_back(MakeInput("builder-5d-mark-ii.jpg", FileBuilder::BuildJpeg(fields)));
    fields.model = "Canon EOS 40D";
    fields.byteOrder = FileBuilder::ByteOrder::Big;
    inputs.push_back(MakeInput("builder-40d-big-endian.jpg", FileBuilder::BuildJpeg(fields)));
    fields.model = "Canon EOS-1D Mark III";
    fields.byteOrder = FileBuilder::ByteOrder::Little;
    fields.imageCounter = 123456;
    fields.afPointMask.assign(8, 0x11);
    inputs.push_back(MakeInput("builder-1d-mark-iii.cr2", FileBuilder::BuildCr2(fields)));
}

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    // Warnings about odd files would otherwise be printed during the timed calls and add to
    // Exiv2's time.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            // A directory is iterated in no particular order; sorting keeps the output comparable
            // between runs. Sub-folders are not entered.
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                AddFile(file, inputs);
        } else {
            AddFile(path, inputs);
        }
    }
    AddBuilderFiles(inputs);

    // Larger than any ratio expected, so the first file replaces it. The builder's files are
    // always added, so there is at least one input.
    double worstExiv2 = 1e9;
    double worstLibexif = 1e9;
    for (const Input& input : inputs) {
        // Interleaved so that a busy machine slows all three alike.
        const double ours = SecondsPerCall([&] { ParseOurs(input.bytes); });
        const double libexif = SecondsPerCall([&] { ParseLibexif(input.forLibexif); });
        const double exiv2 = SecondsPerCall([&] { ParseExiv2(input.bytes); });
        std::printf("file=%s\nparse_us=%.3f\nlibexif_us=%.3f\nexiv2_us=%.3f\n", input.name.c_str(), ours * 1e6,
                    libexif * 1e6, exiv2 * 1e6);
        std::printf("libexif_over_parse=%.2f\nexiv2_over_parse=%.2f\n\n", libexif / ours, exiv2 / ours);
        // Keeps the smallest ratio, so one slow file cannot hide behind a good average: with
        // ratios of 12, 6 and 4 the result is 4, which misses the goal of 5.
        worstLibexif = std::min(worstLibexif, libexif / ours);
        worstExiv2 = std::min(worstExiv2, exiv2 / ours);
    }
    std::printf("min_libexif_over_parse=%.2f (goal: at least 5)\n", worstLibexif);
    std::printf("min_exiv2_over_parse=%.2f (goal: at least 10)\n", worstExiv2);
    return 0;
}
