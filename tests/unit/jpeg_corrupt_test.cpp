// varlen-test: sanitize
#include <gtest/gtest.h>

#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "sdk/builder/FileBuilder.h"
#include "sdk/builder/JpegEncoder.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Three samples per pixel, as JCS_RGB input needs. The size_t cast comes first so that the product
// is computed in size_t, not int.
Bytes FlatRgbJpeg(int width, int height)
{
    Bytes pixels(size_t(width) * height * 3, 90);
    return FileBuilder::EncodeJpeg(pixels, width, height, 3, JCS_RGB, 90);
}

// The text thrown for `jpeg`, or "" when nothing was thrown.
wxString ThrownText(const Bytes& jpeg, int maxWidth = 800, int maxHeight = 600)
{
    try {
        jpeg_to_image(jpeg.data(), jpeg.size(), nullptr, 0, maxWidth, maxHeight, false, 0, false);
    } catch (const wxString& message) {
        // An empty result means success, so an exception without text gets a text of its own.
        return message.empty() ? wxString("(empty message)") : message;
    }
    return wxString();
}

// The start-of-frame marker's height and width fields.
void SetFrameSize(Bytes& jpeg, int width, int height)
{
    // A frame marker, FF C0 for baseline or FF C2 for progressive, is followed by two length bytes
    // and one precision byte, which puts the height at +5 and the width at +7, high byte first.
    // The bound i + 9 keeps the last write, at +8, inside the data.
    for (size_t i = 0; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = uint8_t(height >> 8);
            jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8);
            jpeg[i + 8] = uint8_t(width);
            return;
        }
    }
    FAIL() << "no frame marker";
}

// Overwrites bytes of `b` from `at` on.
void Put(Bytes& b, size_t at, const std::vector<uint8_t>& bytes)
{
    // The copy does not grow b, so at + bytes.size() must not exceed its size.
    std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
}

// A little-endian TIFF whose IFD0 holds just the given (tag, LONG value)
// entries, at most four, and whose bytes end with `strip` at offset 64.
Bytes Tiff(const std::vector<std::pair<unsigned, uint32_t>>& entries, const Bytes& strip)
{
    using namespace FileBuilder;
    ExifFields f;
    // The builder's own entries are switched off here, so that only the ones pushed below are left
    // in IFD0.
    f.make.clear();
    f.model.clear();
    f.orientation = 0;
    f.dateTime.clear();
    f.exifIfd = false;
    for (const auto& [tag, value] : entries)
        f.extraIfd0.push_back({ uint16_t(tag), kLong, 1, EncodeLongs(ByteOrder::Little, { value }), {} });
    Bytes tiff = BuildTiffBlock(f);
    // Header 8, count 2, 12 per entry and 4 for the next offset: four entries make 62 bytes, five
    // 74. Beyond 64 the resize would cut the IFD instead of padding it.
    EXPECT_LE(tiff.size(), 64u);
    tiff.resize(64, 0);
    tiff.insert(tiff.end(), strip.begin(), strip.end());
    return tiff;
}

}  // namespace

TEST(JpegCorrupt, DamagedDataThrowsTheLibrarysMessage)
{
    const Bytes good = FlatRgbJpeg(64, 48);
    // The undamaged file has to decode, or the messages below would prove nothing about the
    // damage.
    ASSERT_TRUE(ThrownText(good).empty());

    Bytes truncated(good.begin(), good.begin() + long(good.size() * 2 / 3));
    EXPECT_EQ(ThrownText(truncated), "Premature end of JPEG file");

    // Recoverable for the library, but its first warning ends the decode.
    Bytes extraneous = good;
    // The two bytes go in front of the end marker FF D9, the 0xd9 named in the message.
    extraneous.insert(extraneous.end() - 2, { 0x12, 0x34 });
    EXPECT_EQ(ThrownText(extraneous), "Corrupt JPEG data: 2 extraneous bytes before marker 0xd9");

    // 200 bytes are enough to reach the library; a buffer of 99 gives no picture and no message.
    Bytes notJpeg(200, 0x41);
    EXPECT_EQ(ThrownText(notJpeg), "Not a JPEG file: starts with 0x41 0x41");
}

TEST(JpegCorrupt, ColourSpacesThatCannotBecomeRgbThrowTheLibrarysMessage)
{
    // The library has no conversion from CMYK to RGB, so the decode fails although the file itself
    // is intact.
    Bytes cmyk(16 * 16 * 4, 100);
    const Bytes jpeg = FileBuilder::EncodeJpeg(cmyk, 16, 16, 4, JCS_CMYK, 90);
    EXPECT_EQ(ThrownText(jpeg), "Unsupported color conversion request");
}

TEST(JpegCorrupt, TestPictureEncoderThrowsInsteadOfWritingABrokenPicture)
{
    const Bytes rgb(16 * 16 * 3, 90);
    try {
        FileBuilder::EncodeJpeg(rgb, 16, 16, 3, JCS_GRAYSCALE, 90);
        ADD_FAILURE() << "three components taken as greyscale";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Bogus input colorspace");
    }
    // 16 x 17 x 3 = 816 samples are asked for but 768 given. The last call shows that the encoder
    // still works after two failures.
    EXPECT_THROW(FileBuilder::EncodeJpeg(rgb, 16, 17, 3, JCS_RGB, 90), std::invalid_argument);
    EXPECT_FALSE(FileBuilder::EncodeJpeg(rgb, 16, 16, 3, JCS_RGB, 90).empty());
}

TEST(JpegCorrupt, PicturesAboveTheSizeCapThrowInsteadOfExhaustingMemory)
{
    Bytes huge = FlatRgbJpeg(16, 16);
    // Only the header's size changes; the data is still that of 16 x 16, so the test needs no
    // large buffer. Limits of 100000 leave the picture unscaled, and its 132 million pixels meet
    // the cap.
    SetFrameSize(huge, 12000, 11000);  // 132 megapixels
    EXPECT_TRUE(ThrownText(huge, 100000, 100000).StartsWith("Picture too large to decode (12000 x 11000"))
        << ThrownText(huge, 100000, 100000);
    // Into a window's box the library scales it down to 1500 x 1375, under
    // the cap: what stops it then is the missing data.
    EXPECT_FALSE(ThrownText(huge).StartsWith("Picture too large"));
    EXPECT_FALSE(ThrownText(huge).empty());
}

TEST(JpegCorrupt, TiffStripDecodesOrGivesNoPictureWithoutThrowing)
{
    const Bytes jpeg = FlatRgbJpeg(64, 48);
    const uint32_t size = uint32_t(jpeg.size());
    struct Case
    {
        const char* what;
        std::vector<std::pair<unsigned, uint32_t>> entries;
        bool picture;
    };
    // Tags 273 and 279 are TIFF's strip offset and strip byte count, and the strip starts at 64.
    // The count must follow the offset, so the reverse order gives no picture. size + 1 reaches
    // one byte too far, and offset 60 starts at four padding zeros instead of the JPEG marker.
    const Case cases[] = {
        { "offset then count", { { 273, 64 }, { 279, size } }, true },
        { "count before offset", { { 279, size }, { 273, 64 } }, false },
        { "no strip", { { 256, 64 } }, false },
        { "strip reaching past the end", { { 273, 64 }, { 279, size + 1 } }, false },
        { "offset past the end", { { 273, 0xFFFFFF00u }, { 279, 10 } }, false },
        { "strip that is not JPEG", { { 273, 60 }, { 279, size } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes tiff = Tiff(c.entries, jpeg);
        wxImage image;
        EXPECT_NO_THROW(image = jpeg_to_image(tiff.data(), tiff.size(), nullptr, 0, 800, 600, false, 0, false));
        EXPECT_EQ(image.IsOk(), c.picture);
        if (c.picture) {
            EXPECT_EQ(image.GetWidth(), 64);
            EXPECT_EQ(image.GetHeight(), 48);
        }
    }

    // An IFD that runs past the data, a wrong magic number, big-endian TIFF.
    Bytes cut = Tiff({ { 273, 64 }, { 279, size } }, jpeg);
    // Offset 4 of the header says where IFD0 starts. Moved to four bytes before the end, it leaves
    // room for the entry count but for no 12-byte entry.
    Put(cut, 4, FileBuilder::EncodeLongs(FileBuilder::ByteOrder::Little, { uint32_t(cut.size() - 4) }));
    EXPECT_FALSE(jpeg_to_image(cut.data(), cut.size(), nullptr, 0, 800, 600, false, 0, false).IsOk());
    Bytes magic = Tiff({ { 273, 64 }, { 279, size } }, jpeg);
    Put(magic, 2, FileBuilder::EncodeShorts(FileBuilder::ByteOrder::Little, { 0x012A }));  // starts "II*" but is not 42
    EXPECT_FALSE(jpeg_to_image(magic.data(), magic.size(), nullptr, 0, 800, 600, false, 0, false).IsOk());
    Bytes bigEndian = Tiff({}, jpeg);
    bigEndian[0] = bigEndian[1] = 'M';
    bigEndian[2] = 0;
    bigEndian[3] = '*';
    EXPECT_FALSE(jpeg_to_image(bigEndian.data(), bigEndian.size(), nullptr, 0, 800, 600, false, 0, false).IsOk());
}

TEST(JpegCorrupt, TooShortNullAndTiffLookalikesGiveNoPicture)
{
    const Bytes jpeg = FlatRgbJpeg(64, 48);
    EXPECT_FALSE(jpeg_to_image(nullptr, 1000, nullptr, 0, 800, 600, false, 0, false).IsOk());
    EXPECT_FALSE(jpeg_to_image(jpeg.data(), 99, nullptr, 0, 800, 600, false, 0, false).IsOk());
    Bytes lookalike = jpeg;
    // The NUL is part of the pattern, hence a copy with a length. The expected result is an
    // invalid image, not an exception.
    std::memcpy(lookalike.data(), "II\0*", 4);
    EXPECT_FALSE(jpeg_to_image_impl(lookalike.data(), lookalike.size(), nullptr, 0, 800, 600, false, 0, false).IsOk());
    // The strip decoder takes JPEG bytes only: to it a TIFF is damaged JPEG data.
    const Bytes tiff = Tiff({ { 273, 64 }, { 279, uint32_t(jpeg.size()) } }, jpeg);
    EXPECT_THROW(jpeg_to_image_impl(tiff.data(), tiff.size(), nullptr, 0, 800, 600, false, 0, false), wxString);
}

TEST(JpegCorrupt, EveryMalformedCorpusFileEndsCleanly)
{
    const std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "corpus not present";
    int files = 0;
    for (const char* folder : { "/malformed", "/camera" }) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus + folder)) {
            const Bytes bytes = ReadFile(entry.path().string());
            for (int rotation : { 0, 90 }) {
                Histogram histogram;
                // Only wxString is caught, so an exception of another type fails the test.
                try {
                    jpeg_to_image(bytes.data(), bytes.size(), &histogram, rotation, 320, 240, true, 50, true);
                } catch (const wxString&) {
                    // the library's message: a clean ending too
                }
            }
            ++files;
        }
    }
    // Folders that exist but hold next to nothing would otherwise pass unnoticed.
    EXPECT_GT(files, 10);
}
