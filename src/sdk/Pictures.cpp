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

constexpr int kDefaultPictureScale = 1;
constexpr int kSmallestSide = 16;
constexpr int kFullSizeGrain = 12;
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

// The nominal f-numbers bodies write for their aperture codes (8 codes a
// stop, thirds at +3 and +5, halves at +4), in tenths.
struct NominalAperture
{
    uint32_t code;
    int32_t tenths;
};
const NominalAperture kNominalApertures[] = {
    {0x08, 10},  // f/1.0
    {0x0B, 11},  // f/1.1
    {0x0C, 12},  // f/1.2
    {0x0D, 12},  // f/1.2
    {0x10, 14},  // f/1.4
    {0x13, 16},  // f/1.6
    {0x14, 18},  // f/1.8
    {0x15, 18},  // f/1.8
    {0x18, 20},  // f/2
    {0x1B, 22},  // f/2.2
    {0x1C, 25},  // f/2.5
    {0x1D, 25},  // f/2.5
    {0x20, 28},  // f/2.8
    {0x23, 32},  // f/3.2
    {0x24, 35},  // f/3.5
    {0x25, 35},  // f/3.5
    {0x28, 40},  // f/4
    {0x2B, 45},  // f/4.5
    {0x2C, 45},  // f/4.5
    {0x2D, 50},  // f/5.0
    {0x30, 56},  // f/5.6
    {0x33, 63},  // f/6.3
    {0x34, 67},  // f/6.7
    {0x35, 71},  // f/7.1
    {0x38, 80},  // f/8.0
    {0x3B, 90},  // f/9.0
    {0x3C, 95},  // f/9.5
    {0x3D, 100},  // f/10
    {0x40, 110},  // f/11
    {0x43, 120},  // f/12
    {0x44, 130},  // f/13
    {0x45, 140},  // f/14
    {0x48, 160},  // f/16
    {0x4B, 180},  // f/18
    {0x4C, 190},  // f/19
    {0x4D, 200},  // f/20
    {0x50, 220},  // f/22
    {0x53, 250},  // f/25
    {0x54, 270},  // f/27
    {0x55, 290},  // f/29
    {0x58, 320},  // f/32
    {0x5B, 360},  // f/36
    {0x5C, 380},  // f/38
    {0x5D, 400},  // f/40
    {0x60, 450},  // f/45
    {0x63, 510},  // f/51
    {0x64, 540},  // f/54
    {0x65, 570},  // f/57
    {0x68, 640},  // f/64
    {0x6B, 720},  // f/72
    {0x6C, 760},  // f/76
    {0x6D, 810},  // f/81
    {0x70, 910},  // f/91
};

FileBuilder::Rational FNumber(uint32_t av)
{
    for (const NominalAperture& aperture : kNominalApertures)
        if (aperture.code == av)
            return {aperture.tenths, 10};
    // A code between the listed ones: the exact value.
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
    // A full-size picture is the size a camera sends: a real scene's texture
    // and the sensor's noise make its JPEG several megabytes, and the sensor
    // data beside the JPEG in a CR2 (0.9 bytes a pixel) bring it to about
    // 25 MB on a 5D Mark II. Pictures scaled down for tests stay clean.
    if (PictureScale() == 1)
        fields.grain = kFullSizeGrain;
    fields.rawPaddingBytes = size_t(fields.width) * size_t(fields.height) * 9 / 10;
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
