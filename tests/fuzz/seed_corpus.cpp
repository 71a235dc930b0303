// Writes the fuzz targets' seed files: small camera JPEGs and CR2s of every
// body the stand-in knows, both byte orders, with comment, owner and focus
// points, so the fuzzer starts in each body's maker-note layout.
#include "sdk/BodyProfile.h"
#include "sdk/builder/FileBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace FileBuilder;

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    int written = 0;
    for (const std::string& model : sdksim::KnownProductNames())
        for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
            for (bool cr2 : {false, true})
            {
                ExifFields f;
                f.model = model;
                f.byteOrder = order;
                f.width = 32;
                f.height = 24;
                f.quality = 50;
                f.owner = "Jane Doe";
                f.comment = "Studio A";
                f.imageCounter = 1234567;
                f.orientation = cr2 ? 6 : 1;
                f.rawPaddingBytes = 0;
                SetInFocusPoints(f, 0x15);
                const std::vector<uint8_t> file = cr2 ? BuildCr2(f) : BuildJpeg(f);
                char name[40];
                std::snprintf(name, sizeof name, "seed-%03d.%s", written++, cr2 ? "cr2" : "jpg");
                std::ofstream out(folder + "/" + name, std::ios::binary);
                out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
                if (!out)
                {
                    std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
                    return 1;
                }
            }
    std::printf("%d seed files in %s\n", written, folder.c_str());
    return 0;
}
