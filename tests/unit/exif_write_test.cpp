// varlen-test: sanitize
// The in-place writers, the rename and the exposure summary.
#include <gtest/gtest.h>

#include "image/Exif.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace FileBuilder;

namespace {

// The tests here parse a built file, call a writer on the same bytes and compare the buffer with a
// saved copy. The record stores entry positions from parsing, so a writer must be given the bytes
// its record came from. Successful writes may change only their own value bytes; refused ones must
// change nothing. The last tests cover renaming on disk, the exposure summary and the independence
// of copied records.
Exif Parse(const std::vector<uint8_t>& bytes)
{
    return Exif(bytes.data(), bytes.size());
}

// Where the comment's 256 text bytes start.
size_t CommentText(const Exif& exif, const std::vector<uint8_t>& file)
{
    // Entry positions count from the TIFF block, so its offset is added to index the file.
    const size_t entry = exif.m_tiffOffset + exif.m_commentEntry;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        // An entry holds a 2-byte tag, 2-byte type and 4-byte count, so its value starts at byte
        // 8. Value byte i is at i in little-endian files and at 3 - i in big-endian ones.
        const int byte = exif.m_littleEndian ? i : 3 - i;
        value |= uint32_t(file[entry + 8 + byte]) << (8 * i);
    }
    // The value is an offset within the TIFF block, and the text follows an 8-byte character code.
    return exif.m_tiffOffset + value + 8;
}

void WriteFile(const std::string& path, const std::string& content)
{
    // The temporary stream closes at the end of the statement, so the content is on disk when the
    // function returns.
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ExifWrite, OrientationValueInTheFilesByteOrder)
{
    // Any angle other than 90, 180 and 270 is stored as 1, as the 45 case shows.
    const struct { int rotation; uint8_t value; } cases[] = {{90, 6}, {180, 3}, {270, 8}, {0, 1}, {45, 1}};
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
        for (bool cr2 : {false, true})
            for (const auto& c : cases)
            {
                SCOPED_TRACE(testing::Message() << c.rotation << (cr2 ? " CR2" : " JPEG"));
                ExifFields f;
                f.byteOrder = order;
                f.orientation = 8;
                f.rawPaddingBytes = 0;
                std::vector<uint8_t> file = cr2 ? BuildCr2(f) : BuildJpeg(f);
                const std::vector<uint8_t> original = file;
                Exif exif = Parse(file);
                exif.SetOrientation(c.rotation, file.data(), file.size());
                // The record keeps the angle it was given, even 45, for which the file gets the
                // value 1.
                EXPECT_EQ(exif.m_rotation, c.rotation);

                const size_t field = exif.m_tiffOffset + exif.m_orientationEntry + 8;
                // A short fills the first two of the four value bytes in either byte order, so 6
                // is 06 00 00 00 or 00 06 00 00. The unused half is expected to be zero.
                const std::vector<uint8_t> expected = order == ByteOrder::Little
                                                          ? std::vector<uint8_t>{c.value, 0, 0, 0}
                                                          : std::vector<uint8_t>{0, c.value, 0, 0};
                EXPECT_EQ(std::vector<uint8_t>(file.begin() + field, file.begin() + field + 4), expected);
                // Nothing else changed.
                std::copy(original.begin() + field, original.begin() + field + 4, file.begin() + field);
                EXPECT_EQ(file, original);
            }
}

TEST(ExifWrite, OrientationWrittenOnlyOnAProperEntry)
{
    // A proper entry is one short. The three variants have no entry, the wrong type and the wrong
    // count; orientation 0 keeps the builder's own entry out of the way.
    ExifFields absent;
    absent.orientation = 0;
    ExifFields asLong;
    asLong.orientation = 0;
    asLong.extraIfd0.push_back({0x0112, kLong, 1, EncodeLongs(ByteOrder::Little, {6}), {}});
    ExifFields twoValues;
    twoValues.orientation = 0;
    twoValues.extraIfd0.push_back({0x0112, kShort, 2, EncodeShorts(ByteOrder::Little, {6, 6}), {}});
    for (const ExifFields& f : {absent, asLong, twoValues})
    {
        std::vector<uint8_t> file = BuildJpeg(f);
        const std::vector<uint8_t> original = file;
        Exif exif = Parse(file);
        // A value that neither the file nor the call would give, so the check below shows that a
        // refused write leaves the record alone as well.
        exif.m_rotation = 180;
        exif.SetOrientation(90, file.data(), file.size());
        EXPECT_EQ(file, original);
        EXPECT_EQ(exif.m_rotation, 180);
    }
    // A record from other bytes, or none: nothing is written.
    std::vector<uint8_t> file = BuildJpeg(ExifFields());
    const std::vector<uint8_t> original = file;
    Exif().SetOrientation(90, file.data(), file.size());
    EXPECT_EQ(file, original);
    Exif exif = Parse(file);
    exif.SetOrientation(90, nullptr, file.size());
    // The value field covers bytes 8 to 11 of the entry, so a length ending at 10 cuts it in half.
    // The short alone would still fit, but the write must be refused.
    exif.SetOrientation(90, file.data(), exif.m_tiffOffset + exif.m_orientationEntry + 10);
    EXPECT_EQ(file, original);
}

TEST(ExifWrite, CommentStoredAsUtf8CutAtACharacterBoundary)
{
    const std::string euro = "\xE2\x82\xAC";
    // At most 255 bytes are stored, leaving one for the terminating zero. The euro sign takes
    // three: after 252 letters it ends exactly at 255 and fits; after 253 it would need 256, so
    // the whole character is dropped.
    const struct { const char* name; wxString comment; std::string stored; } cases[] = {
        {"ASCII", "Studio A", "Studio A"},
        {"300 characters", wxString('x', 300), std::string(255, 'x')},
        {"exactly 255 bytes", wxString::FromUTF8((std::string(252, 'a') + euro).c_str()), std::string(252, 'a') + euro},
        {"euro sign across byte 255", wxString::FromUTF8((std::string(253, 'a') + euro).c_str()), std::string(253, 'a')},
        {"non-ASCII", wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F" "e 5 \xE2\x82\xAC"), "Gr\xC3\xB6\xC3\x9F" "e 5 \xE2\x82\xAC"},
        {"empty", wxString(), ""},
    };
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            ExifFields f;
            f.byteOrder = order;
            f.comment = std::string(256, 'o');  // the old text, fully overwritten
            f.commentCode = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
            std::vector<uint8_t> file = BuildJpeg(f);
            const std::vector<uint8_t> original = file;
            Exif exif = Parse(file);
            const wxString before = exif.m_comment;
            exif.SetComment(c.comment, file.data(), file.size());
            // Unlike the orientation writer, this one changes only the bytes. The record keeps the
            // old comment until the file is parsed again.
            EXPECT_EQ(exif.m_comment, before);

            const size_t text = CommentText(exif, file);
            std::string expected = c.stored;
            // The rest of the 256 bytes must be zero, so no "o" of the old text may remain.
            expected.resize(256, '\0');
            EXPECT_EQ(std::string(file.begin() + text, file.begin() + text + 256), expected);
            // The character code in front of the text is left as it was.
            EXPECT_EQ(std::memcmp(&file[text - 8], "ASCII\0\0\0", 8), 0);
            std::copy(original.begin() + text, original.begin() + text + 256, file.begin() + text);
            EXPECT_EQ(file, original);

            // Read back as the same text.
            std::vector<uint8_t> again = BuildJpeg(f);
            Exif written = Parse(again);
            written.SetComment(c.comment, again.data(), again.size());
            EXPECT_EQ(Parse(again).m_comment, wxString::FromUTF8(c.stored.c_str()));
        }
}

TEST(ExifWrite, CommentWrittenOnlyOnAProperEntryInsideItsBlock)
{
    struct Case { const char* name; ExifFields fields; };
    std::vector<Case> cases;
    {
        ExifFields f;
        f.userComment = false;
        cases.push_back({"no comment", f});
    }
    {
        ExifFields f;
        // The writer accepts only a count of 264, that is 8 + 256, so 100 is refused although such
        // a comment can be read.
        f.userCommentCount = 100;
        cases.push_back({"not the camera's size", f});
    }
    {
        ExifFields f;
        f.userComment = false;
        f.extraExif.push_back({0x9286, kAscii, 264, std::vector<uint8_t>(264, 0), {}});
        cases.push_back({"wrong type", f});
    }
    {
        ExifFields f;
        f.userComment = false;
        // In 32 bits 0xFFFFFF00 + 264 wraps to 8, which would pass a careless bounds check.
        f.extraExif.push_back({0x9286, kUndefined, 264, {}, 0xFFFFFF00u});
        cases.push_back({"text past the end, offset wraps", f});
    }
    {
        // Inside the file (in the picture data) but outside the EXIF block.
        ExifFields f;
        f.userComment = false;
        f.extraExif.push_back({0x9286, kUndefined, 264, {}, 0x1000});
        cases.push_back({"text outside the EXIF block", f});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExifFields fields = c.fields;
        fields.width = fields.height = 256;  // picture data past offset 0x1000
        std::vector<uint8_t> file = BuildJpeg(fields);
        // Makes sure the text at 0x1000 would fit inside the file, counting the 12 bytes before
        // the TIFF block. Only the limit of the EXIF block can then be the reason for refusing it.
        ASSERT_GT(file.size(), 0x1000u + 264 + 12);
        const std::vector<uint8_t> original = file;
        Exif exif = Parse(file);
        exif.SetComment("overwritten", file.data(), file.size());
        EXPECT_EQ(file, original);
    }
    // The writer never goes past the length it is given.
    std::vector<uint8_t> file = BuildJpeg(ExifFields());
    const std::vector<uint8_t> original = file;
    Exif exif = Parse(file);
    // One byte short of the 256 text bytes, so nothing may be written, not even the part that
    // fits.
    exif.SetComment("overwritten", file.data(), CommentText(exif, file) + 255);
    Exif().SetComment("overwritten", file.data(), file.size());
    exif.SetComment("overwritten", nullptr, file.size());
    EXPECT_EQ(file, original);
}

TEST(ExifWrite, RenameNeverReplacesAFile)
{
    TempDir dir;
    const std::string first = dir.File("IMG_0001.JPG");
    const std::string taken = dir.File("IMG_0002.JPG");
    WriteFile(first, "first");
    WriteFile(taken, "second");

    Exif exif;
    exif.m_path = wxString::FromUTF8(first.c_str());
    // The result is an error text, empty on success. On failure the path in the record must stay
    // too, since it still names the existing file.
    EXPECT_EQ(exif.Rename(wxString::FromUTF8(taken.c_str())), "Error renaming image");
    EXPECT_EQ(exif.m_path, wxString::FromUTF8(first.c_str()));
    EXPECT_EQ(ReadText(first), "first");
    EXPECT_EQ(ReadText(taken), "second");

    // The UTF-8 name must reach the file system unchanged, because the file is then read back
    // through the same byte string.
    const std::string renamed = dir.File("Hochzeit \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC.JPG");
    EXPECT_EQ(exif.Rename(wxString::FromUTF8(renamed.c_str())), "");
    EXPECT_EQ(exif.m_path, wxString::FromUTF8(renamed.c_str()));
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(ReadText(renamed), "first");

    // Back from the non-ASCII name, and a missing file.
    EXPECT_EQ(exif.Rename(wxString::FromUTF8(first.c_str())), "");
    EXPECT_EQ(ReadText(first), "first");
    Exif missing;
    missing.m_path = wxString::FromUTF8(dir.File("gone.JPG").c_str());
    EXPECT_EQ(missing.Rename(wxString::FromUTF8(dir.File("new.JPG").c_str())), "Error renaming image");
    // A record without a path has nothing to rename and reports the same error.
    EXPECT_EQ(Exif().Rename(wxString::FromUTF8(dir.File("new.JPG").c_str())), "Error renaming image");
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.JPG")));
}

TEST(ExifWrite, ExposureSummary)
{
    // An ISO of 0 and an empty comment are left out together with their labels, while the exposure
    // and F number labels always stay. Line breaks in a comment appear as a backslash and a
    // letter, which keeps the summary on one line.
    const struct { const char* exposure; const char* fNumber; int iso; const char* comment; const char* summary; } cases[] = {
        {"1/125", "5.6", 400, "Studio A", "1/125sec @ F5.6, ISO 400 'Studio A'"},
        {"2", "8.0", 0, "", "2sec @ F8.0"},
        {"", "", 0, "", "sec @ F"},
        {"0.5", "2.8", 100, "line\nbreak\r", "0.5sec @ F2.8, ISO 100 'line\\nbreak\\r'"},
    };
    for (const auto& c : cases)
    {
        Exif exif;
        exif.m_exposureTime = c.exposure;
        exif.m_fNumber = c.fNumber;
        exif.m_iso = c.iso;
        exif.m_comment = c.comment;
        EXPECT_EQ(exif.GetExposureSummary(), c.summary);
    }
}

TEST(ExifWrite, RecordIsAValueIndependentOfTheBytes)
{
    std::vector<uint8_t> file = BuildJpeg(ExifFields());
    Exif exif = Parse(file);
    const Exif copy = exif;
    // Wipes the source after parsing, so a record that still pointed into the buffer would show
    // zeros below.
    std::fill(file.begin(), file.end(), 0);
    exif.m_model = "changed";
    // Changing the original's mask shows that copies do not share the array.
    exif.m_afPointMask[0] = 7;
    EXPECT_EQ(copy.m_model, "Canon EOS 5D Mark II");
    EXPECT_EQ(copy.m_afPointMask[0], 0);
    EXPECT_EQ(copy.m_exposureTime, "1/125");
}
