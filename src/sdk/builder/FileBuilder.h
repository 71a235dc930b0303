#pragma once
// Camera files made to order: JPEG and CR2 files with chosen IFD0, EXIF and
// Canon maker-note contents, as the simulated camera writes them and as the
// tests need them (also broken ones, through raw entries and overrides).
// Plain C++ and libjpeg only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace FileBuilder {

enum class ByteOrder { Little, Big };

enum TiffType : uint16_t {
    kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7, kSRational = 10
};

struct Rational
{
    int64_t numerator = 0;    // written as 32 bits (signed for SRATIONAL)
    int64_t denominator = 1;
};

// An IFD entry written exactly as given, for files no camera would write.
struct RawEntry
{
    uint16_t tag = 0;
    uint16_t type = kUndefined;
    uint32_t count = 0;
    // Value bytes as they go into the file (use Encode* for numbers): inside
    // the entry when 4 bytes or fewer, else after the IFD.
    std::vector<uint8_t> bytes;
    // When set, the value field holds this number instead (an offset that
    // points anywhere); the bytes, if any, are still placed after the IFD.
    std::optional<uint32_t> field;
};

// A JPEG segment placed between SOI and the EXIF APP1 (an APP0, an XMP APP1...).
struct Segment
{
    uint8_t marker = 0xE0;
    std::vector<uint8_t> payload;  // without marker and length
};

struct ExifFields
{
    ByteOrder byteOrder = ByteOrder::Little;

    // Pixels: a synthetic scene encoded with libjpeg.
    int width = 96;
    int height = 64;
    int quality = 85;
    int sceneVariant = 0;
    int grain = 0;  // SyntheticScene's grain: a camera's full-size JPEG gets its size from it

    // IFD0. An empty text, orientation 0 or an absent value leaves the entry out.
    std::string make = "Canon";
    std::string model = "Canon EOS 5D Mark II";
    int orientation = 1;                    // EXIF value: 1, 3, 6, 8...
    std::string dateTime = "2010:03:05 14:22:01";
    bool exifIfd = true;                    // false: no EXIF IFD pointer (raw entries may add one)

    // EXIF IFD.
    std::optional<Rational> exposureTime = Rational{1, 125};
    std::optional<Rational> fNumber = Rational{56, 10};
    uint16_t exposureType = kRational;      // kSRational for signed values
    int iso = 400;                          // SHORT; 0 leaves it out
    bool userComment = true;
    std::string comment;                    // bytes after the character code
    uint32_t userCommentCount = 264;        // the camera's size: 8 + 256
    std::vector<uint8_t> commentCode = std::vector<uint8_t>(8, 0);

    // Canon maker note (left out entirely when makerNote is false).
    bool makerNote = true;
    std::string firmware = "Firmware Version 1.0.7";
    std::string owner;
    std::optional<uint32_t> serialNumber = 1234567890u;
    uint32_t imageCounter = 0;              // file info 0x93, 0 leaves it out
    int colourSpace = 1;                    // 1 sRGB, 2 Adobe RGB, 0 leaves it out
    std::vector<uint16_t> shotInfo;         // 0x04
    std::vector<uint8_t> cameraInfo;        // 0x0D
    std::vector<uint16_t> afInfo;           // 0x12
    std::vector<uint8_t> afPointMask;       // 0x94 (8 bytes on 45-point bodies)

    // Appended after the standard entries of each IFD, in the order given.
    std::vector<RawEntry> extraIfd0;
    std::vector<RawEntry> extraExif;
    std::vector<RawEntry> extraMakerNote;

    // JPEG only.
    std::vector<Segment> segmentsBeforeExif;
    std::optional<uint16_t> app1Length;     // the APP1 length field as written

    // CR2 only: sensor-data bytes after the embedded JPEG, for a realistic size.
    size_t rawPaddingBytes = 256 * 1024;
    // CR2 only: the StripOffsets and StripByteCounts values as written, for
    // strips that are not where the picture lies (absent: where it lies).
    std::optional<uint32_t> stripOffset;
    std::optional<uint32_t> stripLength;
};

// A camera JPEG: SOI, the EXIF APP1 (after any segmentsBeforeExif), then the
// picture. Throws std::invalid_argument when the EXIF block exceeds an APP1.
std::vector<uint8_t> BuildJpeg(const ExifFields& fields);

// A CR2: TIFF with the CR2 header, IFD0 whose first strip is a full JPEG of
// the picture, the EXIF IFD and maker note, then padding. Always
// little-endian like the cameras' own, unless byteOrder says Big.
std::vector<uint8_t> BuildCr2(const ExifFields& fields);

// The TIFF block alone (header, IFD0, EXIF IFD, maker note), as it sits in
// the APP1 after "Exif\0\0".
std::vector<uint8_t> BuildTiffBlock(const ExifFields& fields);

// Puts the in-focus points into the maker note where the reader of that
// body's model looks for them. The bits are numbered as the focus-point
// overlay numbers the model's points: bits of the 7-, 9- and 19-point
// layouts, the 64-bit mask of the 45-point bodies, or for the D30 and D60
// the shot-info value itself (0x1000 middle, 0x3000 | left 4, middle 2, right 1).
void SetInFocusPoints(ExifFields& fields, uint64_t bits);

// Numbers in the given byte order, for raw entries.
std::vector<uint8_t> EncodeShorts(ByteOrder order, const std::vector<uint16_t>& values);
std::vector<uint8_t> EncodeLongs(ByteOrder order, const std::vector<uint32_t>& values);
std::vector<uint8_t> EncodeRational(ByteOrder order, Rational value);
// Text with its terminating zero.
std::vector<uint8_t> EncodeAscii(const std::string& text);

// Pixels (RGB, rows top to bottom) of a synthetic scene: gradients, bars and
// discs, different per variant.
// grain: the most a channel strays from the scene, per pixel and
// repeatable, as a real sensor's noise and a real scene's texture do (0: a
// clean scene).
std::vector<uint8_t> SyntheticScene(int width, int height, int variant, int grain = 0);
// A plain JPEG (SOI ... EOI, no JFIF or EXIF segment) of RGB pixels; other
// colour spaces: sdk/builder/JpegEncoder.h.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality);

}  // namespace FileBuilder
