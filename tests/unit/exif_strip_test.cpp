// varlen-test: sanitize
// The full-size JPEG inside a CR2 file, found only where it really lies.
#include <gtest/gtest.h>

#include "image/ExifStrip.h"
#include "sdk/builder/FileBuilder.h"

#include <wx/image.h>
#include <wx/mstream.h>

using namespace FileBuilder;

namespace {

// The tests build CR2 files, search them for the embedded JPEG and check the offset and length
// that come back. One test decodes the strip that was found; the others bend the strip entries,
// their order or the file type until the search must return false. The helpers below only shorten
// the calls.
bool Find(const std::vector<uint8_t>& file, TiffStrip& strip)
{
    return FindCr2Strip(file.data(), file.size(), strip);
}

// The default CR2 with its strip entries saying offset and length.
std::vector<uint8_t> Cr2WithStrip(uint32_t offset, uint32_t length)
{
    ExifFields f;
    f.stripOffset = offset;
    f.stripLength = length;
    return BuildCr2(f);
}

}  // namespace

TEST(ExifStrip, Cr2StripIsTheFullPicture)
{
    ExifFields f;
    f.width = 120;
    f.height = 80;
    const std::vector<uint8_t> file = BuildCr2(f);
    TiffStrip strip;
    ASSERT_TRUE(Find(file, strip));
    EXPECT_EQ(file[strip.offset], 0xFF);
    EXPECT_EQ(file[strip.offset + 1], 0xD8);
    // With this much data behind the strip, a length that simply ran to the end of the file would
    // fail.
    EXPECT_GT(file.size(), strip.offset + strip.length + 200000);  // sensor data follows
    wxMemoryInputStream stream(&file[strip.offset], strip.length);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(image.GetWidth(), 120);
    EXPECT_EQ(image.GetHeight(), 80);
}

TEST(ExifStrip, StripOutsideTheFileOrOutOfOrderIsNone)
{
    const std::vector<uint8_t> good = BuildCr2(ExifFields());
    TiffStrip strip;
    ASSERT_TRUE(Find(good, strip));
    const uint64_t size = good.size();
    // The first case is one byte too long. In the third, 0xFFFFFF00 + 0x200 wraps to 0x100 in 32
    // bits and would look as if it were inside the file.
    const struct { const char* name; uint32_t offset, length; } cases[] = {
        {"length past the end", uint32_t(strip.offset), uint32_t(size - strip.offset + 1)},
        {"offset past the end", uint32_t(size), 10},
        {"sum wraps in 32 bits", 0xFFFFFF00u, 0x200},
        {"no offset", 0, uint32_t(strip.length)},
        {"no length", uint32_t(strip.offset), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Find(Cr2WithStrip(c.offset, c.length), strip));
    }
    const std::vector<uint8_t> file = Cr2WithStrip(uint32_t(size - 10), 10);
    // The offset was computed from the default file, so it is right only if both files have the
    // same size.
    ASSERT_EQ(file.size(), size);
    ASSERT_TRUE(Find(file, strip));  // the very end still counts
    EXPECT_EQ(strip.offset + strip.length, size);

    // StripByteCounts met before StripOffsets: the offset is not yet known.
    ExifFields reversed;
    reversed.extraIfd0.push_back({0x0117, kLong, 1, EncodeLongs(ByteOrder::Little, {100}), {}});
    reversed.extraIfd0.push_back({0x0111, kLong, 1, EncodeLongs(ByteOrder::Little, {16}), {}});
    std::vector<uint8_t> plain = BuildTiffBlock(reversed);
    // Makes room for the strip, which would end at 16 + 100 = 116, so the order of the entries is
    // what rules it out.
    plain.resize(4096, 0);
    EXPECT_FALSE(Find(plain, strip));

    ExifFields bigEndian;
    bigEndian.byteOrder = ByteOrder::Big;
    EXPECT_FALSE(Find(BuildCr2(bigEndian), strip));
    EXPECT_FALSE(Find(BuildJpeg(ExifFields()), strip));
    EXPECT_FALSE(FindCr2Strip(nullptr, 100, strip));
}
