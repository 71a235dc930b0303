// The files a shot leaves: their names, kinds and bytes. The bytes come from
// a picture maker that tests (and later the file builder) can replace.
#ifndef VARLEN_SDK_PICTURES_H
#define VARLEN_SDK_PICTURES_H

#include "sdk/CameraSdk.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sdksim {

class Body;

// What a picture maker is told about one file of a shot.
struct ShotFile {
    std::string productName;
    std::string serial;
    std::string owner;
    std::string firmware;
    std::string fileName;       // "IMG_0001.JPG", "_MG_0001.CR2"
    bool raw = false;
    uint32_t imageQuality = 0;  // the body's image-quality code
    int imageNumber = 0;
    int width = 0;
    int height = 0;
    EdsTime clock = {0, 0, 0, 0, 0, 0, 0};
    uint32_t tv = 0;
    uint32_t av = 0;
    uint32_t iso = 0;
    uint32_t colourSpace = 1;
};

using PictureMaker = std::function<std::vector<uint8_t>(const ShotFile&)>;

// The files of the body's next shot, from its image quality, colour space
// and file counter (which it advances).
std::vector<ShotFile> NextShotFiles(Body& body, const EdsTime& clock);

// A few recognisable bytes standing for the file, until a real maker is set.
std::vector<uint8_t> PlaceholderPicture(const ShotFile& file);

}  // namespace sdksim

#endif
