// The files a shot leaves: their names, kinds and bytes. The bytes are real
// camera files from the shared file builder, unless a test sets a picture
// maker of its own.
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
    int pixelWidth = 0;         // the picture's pixels: the image size, scaled down
    int pixelHeight = 0;
};

using PictureMaker = std::function<std::vector<uint8_t>(const ShotFile&)>;

// The files of the body's next shot, from its image quality, colour space
// and file counter (which it advances).
std::vector<ShotFile> NextShotFiles(Body& body, const EdsTime& clock);

// A few recognisable bytes standing for the file.
std::vector<uint8_t> PlaceholderPicture(const ShotFile& file);

// The file as the body writes it: a JPEG, or a CR2 with the JPEG as its
// first strip and sensor data after it, with the body's EXIF and maker note
// (model, owner, serial, firmware, image counter, exposure, focus points).
std::vector<uint8_t> CameraPicture(const ShotFile& file);

// Pictures are made at the body's image size divided by this (at least 1;
// 1 unless set: full size, as the camera sends them). Tests set a larger
// one, so shots stay quick; the aspect is the body's. Kept across Reset.
void SetPictureScale(int divisor);
int PictureScale();

}  // namespace sdksim

#endif
