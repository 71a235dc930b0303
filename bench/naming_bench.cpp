// Naming a new picture in a download folder of 10,000 files against two
// plain listings of the same folder (opendir and readdir, names only),
// alternately in one run.
#include "bench_timing.h"

#include "camera/Clock.h"
#include "camera/FileNaming.h"

#include <wx/init.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Also sets the highest picture number in the folder: 10000 files in pairs reach 5000.
constexpr int kFiles = 10000;


// Volatile, so the compiler must keep the store and cannot drop the counting that feeds it.
volatile size_t g_sink;

void PlainListing(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        std::abort();
    size_t names = 0;
    // Looks at the first character of each name, so that every entry is touched; "." and ".." are
    // counted too.
    while (const dirent* entry = readdir(dir))
        names += entry->d_name[0] != 0;
    closedir(dir);
    g_sink = g_sink + names;
}

// A shoot's folder: RAW+JPEG pairs, a few sidecar and hidden files, a sub-folder.
void FillFolder(const std::string& folder)
{
    char name[64];
    for (int i = 1; i <= kFiles; ++i) {
        // Two consecutive files share a number: 1 and 2 both give 1, as CR2 and JPG, and 9999 and
        // 10000 give 5000.
        const int number = (i + 1) / 2;
        const char* extension = i % 2 ? "CR2" : "JPG";
        // Multiples of 500 are even, so a sidecar takes the place of a JPG: file 500 becomes
        // IMG_0250.xmp. No number up to 10000 is a multiple of both 500 and 777, so the order of
        // the two tests does not matter.
        if (i % 500 == 0)
            std::snprintf(name, sizeof name, "IMG_%04d.xmp", number);
        else if (i % 777 == 0)
            std::snprintf(name, sizeof name, ".IMG_%04d.%s", number, extension);
        else
            std::snprintf(name, sizeof name, "IMG_%04d.%s", number, extension);
        // The files stay empty, since a listing reads names and not contents.
        const int fd = open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            std::abort();
        close(fd);
    }
    std::filesystem::create_directory(folder + "/selects");
}

}  // namespace

int main()
{
    wxInitializer wx;
    char base[] = "/tmp/varlen-naming-XXXXXX";
    if (!mkdtemp(base))
        return 2;
    const std::string folder = base;
    FillFolder(folder);

    NamingSettings settings;
    settings.directory = wxString::FromUTF8(folder);
    settings.dateFolderYear = settings.dateFolderMonth = settings.dateFolderDay = false;
    settings.filenamePrefix = "IMG_";
    settings.homeFolder = wxString::FromUTF8(folder);
    FileNamer namer;
    wxString named;
    const std::function<void()> naming = [&] {
        // Inside the timed work, so that no run profits from what the namer kept from the run
        // before.
        namer.Reset();
        named = namer.GetFilename(settings, NamedImage::Jpeg, nullptr, "IMG_5001");
    };
    const std::function<void()> listings = [&] {
        PlainListing(folder);
        PlainListing(folder);
    };

    // One untimed run of each, so that the first timing does not pay for a cold directory cache.
    naming();
    listings();
    std::vector<double> namingTimes;
    std::vector<double> listingTimes;
    for (int i = 0; i < 31; ++i) {
        namingTimes.push_back(SecondsOf(naming));
        listingTimes.push_back(SecondsOf(listings));
    }
    const double namingMedian = Median(namingTimes);
    const double listingMedian = Median(listingTimes);
    // Prints only the last part of the path, because the temporary folder's name differs from run
    // to run.
    std::printf("files=%d\nnamed=%s\n", kFiles, std::filesystem::path(named.utf8_string()).filename().c_str());
    std::printf("naming_ms=%.3f\ntwo_listings_ms=%.3f\n", namingMedian * 1e3, listingMedian * 1e3);
    std::printf("naming_over_listings=%.3f (goal: at most 2)\n", namingMedian / listingMedian);
    std::filesystem::remove_all(folder);
    return 0;
}
