#include "sdk/Pictures.h"

#include "sdk/SimulatedBody.h"

#include <cstdio>

namespace sdksim {

namespace {

bool IsRawType(uint32_t type)
{
    return type == 2 || type == 6;
}

}  // namespace

std::vector<ShotFile> NextShotFiles(Body& body, const EdsTime& clock)
{
    uint32_t quality = 0x00130000;
    body.GetUInt32(kEdsPropID_ImageQuality, 0, quality);
    uint32_t colourSpace = 1;
    body.GetUInt32(kEdsPropID_ColorSpace, 0, colourSpace);

    body.fileCounter = body.fileCounter >= 9999 ? 1 : body.fileCounter + 1;
    char stem[16];
    std::snprintf(stem, sizeof stem, "%s%04d", colourSpace == 2 ? "_MG_" : "IMG_", body.fileCounter);

    ShotFile file;
    file.productName = body.ProductName();
    file.serial = body.GetText(kEdsPropID_BodySerial);
    file.owner = body.GetText(kEdsPropID_OwnerName);
    file.firmware = body.GetText(kEdsPropID_FirmwareVersion);
    file.imageQuality = quality;
    file.imageNumber = body.fileCounter;
    file.width = body.Profile().sensorWidth;
    file.height = body.Profile().sensorHeight;
    file.clock = clock;
    file.colourSpace = colourSpace;
    body.GetUInt32(kEdsPropID_Tv, 0, file.tv);
    body.GetUInt32(kEdsPropID_Av, 0, file.av);
    body.GetUInt32(kEdsPropID_ISOSpeed, 0, file.iso);

    bool firstRaw = IsRawType((quality >> 20) & 0xF);
    bool firstJpeg = ((quality >> 20) & 0xF) == 1;
    bool secondJpeg = ((quality >> 4) & 0xF) == 1;
    bool raw = firstRaw;
    bool jpeg = firstJpeg || secondJpeg;
    if (!raw && !jpeg)
        jpeg = true;

    std::vector<ShotFile> files;
    if (raw) {
        ShotFile rawFile = file;
        rawFile.raw = true;
        rawFile.fileName = std::string(stem) + ".CR2";
        files.push_back(rawFile);
    }
    if (jpeg) {
        ShotFile jpegFile = file;
        jpegFile.fileName = std::string(stem) + ".JPG";
        if (body.jpegBeforeRaw)
            files.insert(files.begin(), jpegFile);
        else
            files.push_back(jpegFile);
    }
    return files;
}

std::vector<uint8_t> PlaceholderPicture(const ShotFile& file)
{
    std::string text = "simulated " + file.productName + " " + file.fileName;
    // SOI, one comment segment with the text, EOI.
    std::string bytes = "\xFF\xD8\xFF\xFE";
    bytes += char((text.size() + 2) >> 8);
    bytes += char((text.size() + 2) & 0xFF);
    bytes += text;
    bytes += "\xFF\xD9";
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace sdksim
