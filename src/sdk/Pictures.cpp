#include "sdk/Pictures.h"

#include "sdk/SimulatedBody.h"
#include "sdk/builder/FileBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace sdksim {

namespace {

constexpr int kDefaultPictureScale = 8;
constexpr int kSmallestSide = 16;
std::atomic<int> gs_pictureScale(kDefaultPictureScale);

bool IsRawType(uint32_t type)
{
    return type == 2 || type == 6;
}

// Linear size of a JPEG size code against the sensor: L, M, S, M1, M2, S1, S2, S3.
double SizeFactor(uint32_t sizeCode)
{
    static const struct { uint32_t code; double factor; } kSizes[] = {
        {0x00, 1.0}, {0x01, 0.73}, {0x02, 0.5}, {0x05, 0.8}, {0x06, 0.65}, {0x0E, 0.5}, {0x0F, 0.33}, {0x10, 0.25},
    };
    for (const auto& size : kSizes)
        if (size.code == sizeCode)
            return size.factor;
    return 1.0;
}

constexpr uint32_t kNormalCompression = 2;

// Compression of the image a file stands for: each half of the quality code
// is size, type, compression; a lone JPEG is the first half, the JPEG beside
// a RAW the second.
uint32_t JpegCompression(const ShotFile& file)
{
    const bool firstIsJpeg = ((file.imageQuality >> 20) & 0xF) == 1;
    const bool firstHalf = file.raw || firstIsJpeg;
    return (file.imageQuality >> (firstHalf ? 16 : 0)) & 0xF;
}

void SetPixels(ShotFile& file, double factor)
{
    const int scale = PictureScale();
    file.pixelWidth = std::max(kSmallestSide, int(std::lround(file.width * factor / scale)));
    file.pixelHeight = std::max(kSmallestSide, int(std::lround(file.height * factor / scale)));
}

// Exposure time of a Tv code: 0x38 is one second, 8 codes a stop; short
// times as the nominal fraction the body shows.
FileBuilder::Rational ExposureTime(uint32_t tv)
{
    const double seconds = std::pow(2.0, (int(0x38) - int(tv)) / 8.0);
    if (seconds >= 1.0)
        return {std::lround(seconds * 10), 10};
    static const int kNominal[] = {2,   3,   4,   5,    6,    8,    10,   13,   15,   20,   25,   30,
                                   40,  50,  60,  80,   100,  125,  160,  200,  250,  320,  400,  500,
                                   640, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000};
    const double wanted = 1.0 / seconds;
    int best = kNominal[0];
    for (int nominal : kNominal)
        if (std::fabs(std::log(nominal / wanted)) < std::fabs(std::log(best / wanted)))
            best = nominal;
    return {1, best};
}

// f-number of an Av code: 0x08 is f/1, 8 codes a stop.
FileBuilder::Rational FNumber(uint32_t av)
{
    const double f = std::pow(2.0, (int(av) - 8) / 16.0);
    return {std::lround(f * 10), 10};
}

// ISO of an ISO code: 0x48 is ISO 100, 8 codes a stop; auto shows as 400.
int IsoSpeed(uint32_t code)
{
    if (code == 0)
        return 400;
    return int(std::lround(100 * std::pow(2.0, (int(code) - 0x48) / 8.0)));
}

}  // namespace

void SetPictureScale(int divisor)
{
    gs_pictureScale = std::max(1, divisor);
}

int PictureScale()
{
    return gs_pictureScale;
}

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
        SetPixels(rawFile, 1.0);
        files.push_back(rawFile);
    }
    if (jpeg) {
        ShotFile jpegFile = file;
        jpegFile.fileName = std::string(stem) + ".JPG";
        // A JPEG alone has the first size; beside a RAW, the second.
        SetPixels(jpegFile, SizeFactor(firstJpeg ? (quality >> 24) & 0xFF : (quality >> 8) & 0xFF));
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

std::vector<uint8_t> CameraPicture(const ShotFile& file)
{
    FileBuilder::ExifFields fields;
    fields.width = file.pixelWidth > 0 ? file.pixelWidth : kSmallestSide;
    fields.height = file.pixelHeight > 0 ? file.pixelHeight : kSmallestSide;
    fields.quality = JpegCompression(file) == kNormalCompression ? 75 : 90;
    fields.sceneVariant = file.imageNumber;
    fields.model = file.productName;
    fields.orientation = 1;
    char dateTime[32];
    std::snprintf(dateTime, sizeof dateTime, "%04u:%02u:%02u %02u:%02u:%02u", unsigned(file.clock.year),
                  unsigned(file.clock.month), unsigned(file.clock.day), unsigned(file.clock.hour),
                  unsigned(file.clock.minute), unsigned(file.clock.second));
    fields.dateTime = dateTime;
    fields.exposureTime = ExposureTime(file.tv);
    fields.fNumber = FNumber(file.av);
    fields.iso = IsoSpeed(file.iso);
    fields.firmware = file.firmware.empty() ? std::string() : "Firmware Version " + file.firmware;
    fields.owner = file.owner;
    char* end = nullptr;
    const unsigned long serial = std::strtoul(file.serial.c_str(), &end, 10);
    if (!file.serial.empty() && end && *end == 0)
        fields.serialNumber = uint32_t(serial);
    else
        fields.serialNumber.reset();
    // Folder 100, then the file's own number, as the bodies count.
    fields.imageCounter = 1000000u + uint32_t(file.imageNumber);
    fields.colourSpace = int(file.colourSpace == 2 ? 2 : 1);
    FileBuilder::SetInFocusPoints(fields, 1);
    fields.rawPaddingBytes = size_t(fields.width) * size_t(fields.height);
    // The stand-in's mark: the camera's file name in a comment segment, so
    // one file can be told from another in a test.
    fields.segmentsBeforeExif.push_back({0xFE, std::vector<uint8_t>(file.fileName.begin(), file.fileName.end())});
    try {
        return file.raw ? FileBuilder::BuildCr2(fields) : FileBuilder::BuildJpeg(fields);
    } catch (const std::exception&) {
        return PlaceholderPicture(file);
    }
}

}  // namespace sdksim
