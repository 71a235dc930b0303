// varlen-test: sanitize
// Reading camera files made by the file builder: file structure, byte
// orders and the value formats of IFD0, the EXIF IFD and the maker note.
#include <gtest/gtest.h>

#include "image/Exif.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TimeZones.h"

#include <ctime>

using namespace FileBuilder;

namespace {

// These tests build camera files in memory, run them through the parser and compare the resulting
// record field by field. The usual path is to change some builder fields, encode them as a JPEG or
// CR2, parse the bytes and check one rule from a table of cases. Fields a test leaves alone keep
// the builder's defaults, which describe a complete camera file, so some expected values never
// appear in the test that checks them. Tests share no state. Where a rule depends on byte order or
// container, the loops repeat the table for both.
Exif Parse(const std::vector<uint8_t>& bytes)
{
    return Exif(bytes.data(), bytes.size());
}

// The record holds nothing and its time is the parsing time.
void ExpectEmpty(const Exif& exif, time_t before)
{
    EXPECT_TRUE(exif.m_model.empty());
    EXPECT_TRUE(exif.m_exposureTime.empty());
    EXPECT_EQ(exif.m_iso, 0);
    EXPECT_EQ(exif.m_orientationEntry, 0u);
    EXPECT_EQ(exif.m_commentEntry, 0u);
    // Holds only if the caller read the clock before parsing. The time is checked as a range
    // because the second may tick over between that reading and this check.
    EXPECT_GE(exif.m_time, before);
    EXPECT_LE(exif.m_time, time(nullptr));
}

// Copies the characters without a terminating zero, so the parser sees a buffer that ends with the
// last character.
std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

TEST(ExifParse, CameraJpegInBothByteOrdersAndAsCr2)
{
    // Four combinations of byte order and container carry the same values, so any difference in
    // the record comes from how the bytes were read.
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
        for (bool cr2 : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (order == ByteOrder::Little ? "II" : "MM") << (cr2 ? " CR2" : " JPEG"));
            ExifFields f;
            f.byteOrder = order;
            f.model = "Canon EOS 5D Mark II";
            f.orientation = 8;
            f.owner = "Jane Doe";
            // In hex this is 0x7F000001. Read in the wrong byte order it would be 0x0100007F, or
            // 16777343, so a missed swap shows. It already has ten digits, so this body's zero
            // padding adds nothing.
            f.serialNumber = 2130706433u;
            f.colourSpace = 2;
            f.comment = "Studio A";
            const Exif exif = Parse(cr2 ? BuildCr2(f) : BuildJpeg(f));
            EXPECT_EQ(exif.m_littleEndian, order == ByteOrder::Little);
            EXPECT_EQ(exif.m_model, "Canon EOS 5D Mark II");
            // Orientation value 8 is reported as degrees, 270.
            EXPECT_EQ(exif.m_rotation, 270);
            EXPECT_EQ(exif.m_dateTime, "2010:03:05 14:22:01");
            EXPECT_EQ(exif.m_time, Utc(2010, 3, 5, 14, 22, 1));
            EXPECT_EQ(exif.m_exposureTime, "1/125");
            EXPECT_EQ(exif.m_fNumber, "5.6");
            EXPECT_EQ(exif.m_iso, 400);
            EXPECT_EQ(exif.m_owner, "Jane Doe");
            EXPECT_EQ(exif.m_firmware, "Firmware Version 1.0.7");
            EXPECT_EQ(exif.m_serialNumber, "2130706433");
            EXPECT_EQ(exif.m_colourSpace, "AdobeRGB");
            EXPECT_EQ(exif.m_comment, "Studio A");
            // Zero means "no entry". It cannot be a real position, because a TIFF block begins
            // with its header and entries come later.
            EXPECT_NE(exif.m_orientationEntry, 0u);
            EXPECT_NE(exif.m_commentEntry, 0u);
            // For the JPEG that is 2 + 4 + 6 = 12 bytes. A CR2 is itself a TIFF file, so its block
            // starts at 0.
            EXPECT_EQ(exif.m_tiffOffset, cr2 ? 0u : 12u);  // SOI, APP1 marker + length, "Exif\0\0"
        }
}

TEST(ExifParse, Cr2EntriesCountFromTheStartOfTheFile)
{
    const std::vector<uint8_t> file = BuildCr2(ExifFields());
    const Exif exif = Parse(file);
    // Stops here if the entry was not found, since position 0 would make the checks below look at
    // the file header.
    ASSERT_NE(exif.m_orientationEntry, 0u);
    // Tag 0x0112 is stored low byte first as 12 01, and the comment's tag 0x9286 below as 86 92.
    // The entry positions index the file directly because the TIFF offset of a CR2 is 0.
    EXPECT_EQ(file[exif.m_orientationEntry], 0x12);
    EXPECT_EQ(file[exif.m_orientationEntry + 1], 0x01);
    EXPECT_EQ(file[exif.m_commentEntry], 0x86);
    EXPECT_EQ(file[exif.m_commentEntry + 1], 0x92);
}

TEST(ExifParse, JpegSegmentWalk)
{
    const std::vector<uint8_t> jfif = Text("JFIF\0\1\1\0\0\1\0\1\0\0");
    const std::vector<uint8_t> xmp = Text("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>");
    // The segments in "before" are placed ahead of the EXIF segment; "parsed" says whether the
    // parser should still reach it.
    struct Case { const char* name; std::vector<Segment> before; bool parsed; };
    const Case cases[] = {
        {"EXIF first", {}, true},
        {"APP0 before EXIF", {{0xE0, jfif}}, true},
        {"two segments before EXIF", {{0xE0, jfif}, {0xED, Text("Photoshop 3.0")}}, true},
        {"XMP APP1 before EXIF: only the first APP1 counts", {{0xE1, xmp}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExifFields f;
        f.segmentsBeforeExif = c.before;
        const Exif exif = Parse(BuildJpeg(f));
        // A walk that fails must leave both signs of it: no model and a TIFF offset of 0.
        EXPECT_EQ(exif.m_model.empty(), !c.parsed);
        EXPECT_EQ(exif.m_tiffOffset != 0, c.parsed);
    }
}

TEST(ExifParse, ExifBlockMustEndWellBeforeTheEndOfTheData)
{
    std::vector<uint8_t> file = BuildJpeg(ExifFields());
    // The length field sits at bytes 4 and 5, is high byte first whatever the TIFF byte order, and
    // counts its own two bytes. Adding it to 4 therefore gives the first byte after the segment: a
    // stored length of 0x0100 ends the segment at 260.
    const size_t app1End = 4 + ((size_t(file[4]) << 8) | file[5]);
    // Parsed only when more than 102 bytes follow the APP1 segment.
    for (size_t tail : {0, 50, 101, 102, 103, 200})
    {
        SCOPED_TRACE(tail);
        // The default picture must supply at least 200 bytes after the segment, or the largest cut
        // would run past the vector's end.
        const std::vector<uint8_t> cut(file.begin(), file.begin() + app1End + tail);
        const time_t before = time(nullptr);
        const Exif exif = Parse(cut);
        // The limit lies between 102 and 103 trailing bytes. At 102 the EXIF block is complete and
        // still the whole record stays empty.
        if (tail >= 103)
            EXPECT_EQ(exif.m_model, "Canon EOS 5D Mark II");
        else
            ExpectEmpty(exif, before);
    }
}

TEST(ExifParse, App1LengthsTooShortForATiffBlockAreNotRead)
{
    // Lengths below 8 would make the TIFF length wrap; below 24 the block
    // cannot hold a header and one entry.
    for (int length : {0, 1, 2, 7, 8, 9, 16, 23})
    {
        SCOPED_TRACE(length);
        ExifFields f;
        // Only the stored length is made to lie. It counts its own 2 bytes and the 6 of the "Exif"
        // header, so 8 leaves a TIFF block of 0 bytes, 23 leaves 15, and 7 would give minus one, a
        // huge number when unsigned.
        f.app1Length = static_cast<uint16_t>(length);
        const time_t before = time(nullptr);
        ExpectEmpty(Parse(BuildJpeg(f)), before);
    }
}

TEST(ExifParse, DataThatIsNoCameraFile)
{
    const std::vector<uint8_t> jpeg = BuildJpeg(ExifFields());
    // These inputs fail at different depths: no bytes at all, a bare JPEG start, other formats, a
    // real camera file cut after 40 bytes, and filler that never forms a valid start.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {0xFF, 0xD8, 0xFF},
        Text("GIF89a and then some more bytes than four"),
        Text("II*"),
        Text("MM\0*\0\0\0\x08"),
        Text("II*\0\x08\0\0\0\x01\0\x10\x01\x02\0"),  // shorter than any TIFF block
        std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40),
        std::vector<uint8_t>(300, 0xFF),
    };
    for (const std::vector<uint8_t>& data : cases)
    {
        const time_t before = time(nullptr);
        ExpectEmpty(Parse(data), before);
    }
    const time_t before = time(nullptr);
    // A null pointer must be refused even though the size claims 1000 bytes, so checking the size
    // alone is not enough.
    ExpectEmpty(Exif(nullptr, 1000), before);
}

TEST(ExifParse, OrientationValues)
{
    // Values 3, 6 and 8 turn the picture. The rest, mirrored forms such as 2 and 5 and values
    // outside the range such as 9 included, count as not rotated.
    const struct { int value; int rotation; } cases[] = {
        {1, 0}, {3, 180}, {6, 90}, {8, 270}, {2, 0}, {5, 0}, {9, 0}, {0xFFFF, 0},
    };
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.value);
            ExifFields f;
            f.byteOrder = order;
            f.orientation = c.value;
            const Exif exif = Parse(BuildJpeg(f));
            EXPECT_EQ(exif.m_rotation, c.rotation);
            // The entry is recorded even when its value means nothing, so its position is known to
            // the orientation writer.
            EXPECT_NE(exif.m_orientationEntry, 0u);
        }
}

TEST(ExifParse, DateTimes)
{
    // Years 1970 to 2037 are accepted. The limit is by year: 1 January 2038 is refused although a
    // signed 32-bit time would last until the 19th. Midnight on 1 January 1970 is a valid date
    // with time 0 and must not be mistaken for a missing one.
    const struct { const char* text; time_t expected; } cases[] = {
        {"2010:03:05 14:22:01", Utc(2010, 3, 5, 14, 22, 1)},
        {"2010.03.05 14:22:01", Utc(2010, 3, 5, 14, 22, 1)},
        {"1970:01:01 00:00:00", 0},
        {"2037:12:31 23:59:59", Utc(2037, 12, 31, 23, 59, 59)},
        {"1969:12:31 23:59:59", -1},  // -1: the parsing time
        {"0000:00:00 00:00:00", -1},
        {"2038:01:01 00:00:00", -1},
        {"2010:13:05 14:22:01", -1},
        {"2010:03:32 14:22:01", -1},
        {"2010:03:05", -1},
        {"yesterday", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ExifFields f;
        f.dateTime = c.text;
        const time_t before = time(nullptr);
        const Exif exif = Parse(BuildJpeg(f));
        // The text is kept as written even when it is refused as a date; only the time falls back.
        EXPECT_EQ(exif.m_dateTime, c.text);
        if (c.expected == -1)
        {
            EXPECT_GE(exif.m_time, before);
            EXPECT_LE(exif.m_time, time(nullptr));
        }
        else
            EXPECT_EQ(exif.m_time, c.expected);
    }
}

TEST(ExifParse, ExposureTimeAndFNumberFormats)
{
    // A time of 1/4 is shown as a fraction, while 1/3 and longer are shown as decimals with at
    // most six places. The fraction is built from the value and not copied: 10/1250 becomes 1/125.
    // A zero numerator or denominator gives an empty text.
    const struct { Rational exposure; const char* text; } exposures[] = {
        {{1, 125}, "1/125"}, {{1, 4}, "1/4"}, {{1, 8000}, "1/8000"}, {{1, 3}, "0.333333"},
        {{3, 10}, "0.3"}, {{1, 2}, "0.5"}, {{2, 1}, "2"}, {{30, 1}, "30"}, {{10, 1250}, "1/125"},
        {{0, 1}, ""}, {{1, 0}, ""}, {{1, 2147483647}, "1/2147483647"},
    };
    for (const auto& c : exposures)
    {
        SCOPED_TRACE(c.text);
        ExifFields f;
        f.exposureTime = c.exposure;
        EXPECT_EQ(Parse(BuildJpeg(f)).m_exposureTime, c.text);
    }
    // F numbers have exactly one decimal, so 8/1 reads "8.0". Unlike the exposure time, a zero
    // denominator gives "0.0" and not an empty text.
    const struct { Rational fNumber; const char* text; } fNumbers[] = {
        {{56, 10}, "5.6"}, {{8, 1}, "8.0"}, {{14, 10}, "1.4"}, {{22, 1}, "22.0"}, {{1, 0}, "0.0"},
    };
    for (const auto& c : fNumbers)
    {
        SCOPED_TRACE(c.text);
        ExifFields f;
        f.fNumber = c.fNumber;
        EXPECT_EQ(Parse(BuildJpeg(f)).m_fNumber, c.text);
    }
    // Signed rationals: a negative time is no time.
    ExifFields f;
    // The type matters because the same bits read as unsigned would turn -1/4 into 4294967295/4, a
    // very long exposure instead of none.
    f.exposureType = kSRational;
    f.exposureTime = Rational{-1, 4};
    f.fNumber = Rational{4, 1};
    const Exif exif = Parse(BuildJpeg(f));
    EXPECT_EQ(exif.m_exposureTime, "");
    EXPECT_EQ(exif.m_fNumber, "4.0");
}

TEST(ExifParse, SerialNumberFormatsByModel)
{
    // Three formats, chosen by model without regard to case. Most bodies here pad to ten digits.
    // The plain 1D and 1DS pad to six and keep longer numbers whole; "1D Mark II" does not count
    // as one of them. The D30 joins the high 16 bits as four hex digits to the low 16 bits as five
    // decimal digits: 0x931 and 7059 give "0931" and "07059". The 4000000000 case needs an
    // unsigned read, being above the signed 32-bit limit.
    const struct { const char* model; uint32_t serial; const char* text; } cases[] = {
        {"Canon EOS 5D", 12345678, "0012345678"},
        {"Canon EOS 7D", 4000000000u, "4000000000"},
        {"Canon EOS-1D", 12345678, "12345678"},
        {"Canon EOS-1D", 1234, "001234"},
        {"CANON EOS-1DS", 42, "000042"},
        {"Canon EOS-1D Mark II", 42, "0000000042"},
        {"Canon EOS D30", (0xA1u << 16) | 12345, "00a112345"},
        {"canon eos d30", (0x931u << 16) | 7059, "093107059"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        ExifFields f;
        f.model = c.model;
        f.serialNumber = c.serial;
        EXPECT_EQ(Parse(BuildJpeg(f)).m_serialNumber, c.text);
    }
}

TEST(ExifParse, FirmwareKeepsTheFirstEntryUpToItsLastDigit)
{
    // Everything after the last digit is dropped, so "Firmware 1.1." loses its final dot. A text
    // without a digit leaves nothing.
    const struct { const char* firmware; const char* text; } cases[] = {
        {"Firmware Version 1.0.7", "Firmware Version 1.0.7"},
        {"Firmware Version 1.0.7 ", "Firmware Version 1.0.7"},
        {"Firmware 1.1.", "Firmware 1.1"},
        {"Firmware Version Alpha", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firmware);
        ExifFields f;
        f.firmware = c.firmware;
        EXPECT_EQ(Parse(BuildJpeg(f)).m_firmware, c.text);
    }
    ExifFields f;
    // Adds a second entry with the firmware tag; its count of 15 is the 14 characters and a
    // terminating zero. The camera's own entry was read first and must stay.
    f.extraMakerNote.push_back({0x07, kAscii, 15, EncodeAscii("Firmware 9.9.9"), {}});
    EXPECT_EQ(Parse(BuildJpeg(f)).m_firmware, "Firmware Version 1.0.7");
}

TEST(ExifParse, ImageCounterOnlyOnOneDigitBodies)
{
    // The name must contain "1D" somewhere after its start. For other bodies the counter is in the
    // file but reads as 0. The value 70000 does not fit in 16 bits, so a read of only half the
    // field would show.
    const struct { const char* model; uint32_t written, read; } cases[] = {
        {"Canon EOS-1D Mark III", 1234567, 1234567},
        {"Canon EOS-1Ds Mark II", 70000, 70000},
        {"Canon EOS 5D Mark II", 1234567, 0},
        {"1D Mark II", 1234567, 0},  // "1d" must not start the name
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        ExifFields f;
        f.model = c.model;
        f.imageCounter = c.written;
        EXPECT_EQ(Parse(BuildJpeg(f)).m_imageCounter, c.read);
    }
}

TEST(ExifParse, ColourSpace)
{
    // Only 1 and 2 have names, other values give an empty text. A 1 read in the wrong byte order
    // would be 256 and lose its name, which is why both orders are tried.
    const struct { int value; const char* text; } cases[] = {{1, "sRGB"}, {2, "AdobeRGB"}, {3, ""}, {0, ""}};
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
        for (const auto& c : cases)
        {
            ExifFields f;
            f.byteOrder = order;
            f.colourSpace = c.value;
            EXPECT_EQ(Parse(BuildJpeg(f)).m_colourSpace, c.text);
        }
}

TEST(ExifParse, UserCommentText)
{
    // A count of 264 is the 8-byte character code plus 256 bytes of text. If any part is not valid
    // UTF-8 the whole text is read as Latin-1, one character per byte: C3 in the broken case
    // becomes the character U+00C3. The split literals are needed because a hex escape takes in
    // every hex digit after it, so the "e" after \x9F would join the escape.
    const struct { std::string bytes; uint32_t count; wxString text; } cases[] = {
        {"Studio A", 264, "Studio A"},
        {"", 264, ""},
        {"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC", 264, wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC")},
        {"Caf\xE9", 264, wxString::FromUTF8("Caf\xC3\xA9")},          // Latin-1
        {"a\xC3(b", 264, wxString::FromUTF8("a\xC3\x83(b")},           // broken UTF-8
        {"\xC0\xAF", 264, wxString::FromUTF8("\xC3\x80\xC2\xAF")},       // overlong form
        {"\xED\xA0\x80", 264, wxString::FromUTF8("\xC3\xAD\xC2\xA0\xC2\x80")},  // surrogate
        {"\xF0\x9F\x93\xB7", 264, wxString::FromUTF8("\xF0\x9F\x93\xB7")},  // beyond 16 bits
        {"abcdef", 10, "ab"},                                           // count - 8 bytes
        {"abcdef", 7, ""},                                              // shorter than the code
    };
    for (const auto& c : cases)
    {
        ExifFields f;
        f.comment = c.bytes;
        // The stored count, not the text, decides how much is read: 10 leaves two bytes, "ab".
        // With 7 the subtraction of 8 would go below zero, so the text must be empty.
        f.userCommentCount = c.count;
        const Exif exif = Parse(BuildJpeg(f));
        EXPECT_EQ(exif.m_comment, c.text);
        // The entry is recorded for every case, even when its count is too short to hold any text.
        EXPECT_NE(exif.m_commentEntry, 0u);
    }
}

TEST(ExifParse, InFocusPointsWhereEachBodyKeepsThem)
{
    // The member pointer names the record field in which a body's points should arrive, so one
    // loop can check all four fields.
    struct Case { const char* model; uint64_t bits; uint32_t Exif::*field; };
    // The same body sold under several names needs a row for each, since the parser has only the
    // model text to go by: the 400D, Kiss Digital X and REBEL XTi all end in the same field. The
    // 7D value fills 24 bits with three different bytes, so swapped bytes would show.
    const Case cases[] = {
        {"Canon EOS 20D", 0x10, &Exif::m_afPoints2},
        {"Canon EOS 30D", 0x1FF, &Exif::m_afPoints2},
        {"Canon EOS 400D DIGITAL", 0x101, &Exif::m_afPoints2},
        {"Canon EOS Kiss Digital X", 0x003, &Exif::m_afPoints2},
        {"Canon EOS DIGITAL REBEL XTi", 0x040, &Exif::m_afPoints2},
        {"Canon EOS 40D", 0x155, &Exif::m_afPoints2},
        {"Canon EOS 450D", 0x1FF, &Exif::m_afPoints2},
        {"Canon EOS DIGITAL REBEL XSi", 0x021, &Exif::m_afPoints2},
        {"Canon EOS 500D", 0x0AA, &Exif::m_afPoints2},
        {"Canon EOS 50D", 0x1F0, &Exif::m_afPoints2},
        {"Canon EOS 5D Mark II", 0x111, &Exif::m_afPoints2},
        {"Canon EOS 7D", 0xABCDEF, &Exif::m_afPoints2},
        {"Canon EOS 5D", 0x100, &Exif::m_afPoints3},
        {"Canon EOS 350D DIGITAL", 0x08, &Exif::m_afPoints1},
        {"Canon EOS 10D", 0x40, &Exif::m_afPoints1},
        {"Canon EOS 300D DIGITAL", 0x08, &Exif::m_afPoints1},
        {"Canon EOS 1000D", 0x7F, &Exif::m_afPoints1},
        {"Canon EOS DIGITAL REBEL XS", 0x11, &Exif::m_afPoints1},
        {"Canon EOS D30", 0x3005, &Exif::m_afPoints4},
        {"Canon EOS D60", 0x1000, &Exif::m_afPoints4},
    };
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.model);
            ExifFields f;
            f.byteOrder = order;
            f.model = c.model;
            // Called once the model and byte order are set, because the fields are all the builder
            // has when it places the bits.
            SetInFocusPoints(f, c.bits);
            const Exif exif = Parse(BuildJpeg(f));
            EXPECT_EQ(exif.*c.field, c.bits);
        }
}

TEST(ExifParse, FortyFivePointMasks)
{
    // All eight bytes differ, so a swapped, repeated or missing byte changes the result.
    const uint64_t bits = 0x0123456789ABCDEFull;
    for (const char* model : {"Canon EOS-1D Mark III", "Canon EOS-1Ds Mark III", "Canon EOS-1D Mark IV",
                              "Canon EOS-1D Mark II N", "Canon EOS-1Ds Mark II"})
    {
        SCOPED_TRACE(model);
        ExifFields f;
        f.model = model;
        SetInFocusPoints(f, bits);
        const Exif exif = Parse(BuildJpeg(f));
        uint64_t mask = 0;
        // Byte 0 of the mask holds the lowest points, here 0xEF. The cast to 64 bits comes before
        // the shift because shifting an int by 32 or more is undefined.
        for (int i = 0; i < 8; ++i)
            mask |= uint64_t(exif.m_afPointMask[i]) << (8 * i);
        EXPECT_EQ(mask, bits);
    }
}

TEST(ExifParse, CameraInfoBytesAsTheBodiesWriteThem)
{
    // Spelled out byte by byte, independent of the builder's own encoding.
    std::vector<uint8_t> block(1100, 0);
    // For the 40D, 0x1F gives point 5 (0x020) and 0x20 gives points 0 and 8 (0x001 and 0x100),
    // together 0x121. The 50D takes its primary byte from 0x21 and its secondary from 0x20, where
    // bit 0 is clear, so only point 3 (0x008) remains. The 7D reads three bytes from 0x20, lowest
    // first: 06, 80, 04 make 0x048006.
    block[0x1F] = 0x01;  // secondary bit 0: point 5
    block[0x20] = 0x06;  // primary bits 1, 2: points 0 and 8
    block[0x21] = 0x80;  // primary bit 7 for the 50D: point 3
    block[0x22] = 0x04;
    // The size is part of the rule: 1000 bytes are too few and 1001 are enough. The 5D row shows
    // that a block of sufficient size is ignored for a body that keeps its points elsewhere.
    const struct { const char* model; size_t size; uint32_t Exif::*field; uint32_t value; } cases[] = {
        {"Canon EOS 40D", 1100, &Exif::m_afPoints2, 0x121},
        {"Canon EOS 40D", 1000, &Exif::m_afPoints2, 0},      // too short for the rule
        {"Canon EOS 450D", 1001, &Exif::m_afPoints2, 0x121},
        {"Canon EOS 50D", 1100, &Exif::m_afPoints2, 0x008},  // P = 0x80, S = 0x06
        {"Canon EOS 7D", 1100, &Exif::m_afPoints2, 0x048006},
        {"Canon EOS 1000D", 1100, &Exif::m_afPoints1, 0x06},
        {"Canon EOS 5D", 1100, &Exif::m_afPoints2, 0},       // not read from camera info
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.size);
        ExifFields f;
        f.model = c.model;
        f.cameraInfo.assign(block.begin(), block.begin() + c.size);
        EXPECT_EQ(Parse(BuildJpeg(f)).*c.field, c.value);
    }

    // Bytes 0x1F to 0x27 hold 1 to 9, so a value tells where it was read. Nine are needed because
    // the Mark IV mask starts one byte later, at 0x20, and ends at 0x27. The 600 bytes also show
    // that the size limit above does not apply to these bodies.
    std::vector<uint8_t> oneD(600, 0);
    for (int i = 0; i < 9; ++i)
        oneD[0x1F + i] = static_cast<uint8_t>(i + 1);
    const struct { const char* model; uint8_t first; } masks[] = {
        {"Canon EOS-1D Mark III", 1}, {"Canon EOS-1Ds Mark III", 1}, {"Canon EOS-1D Mark IV", 2},
    };
    for (const auto& c : masks)
    {
        SCOPED_TRACE(c.model);
        ExifFields f;
        f.model = c.model;
        f.cameraInfo = oneD;
        const Exif exif = Parse(BuildJpeg(f));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(exif.m_afPointMask[i], c.first + i);
    }
}

TEST(ExifParse, AfInfoRules)
{
    std::vector<uint16_t> values(40, 0);
    // Each element that a rule can pick holds a different number, so the result tells which one
    // was read.
    values[22] = 5;
    values[26] = 9;
    values[38] = 11;
    // A count of 27 is the smallest that contains element 26, and 39 the smallest that contains
    // element 38. When the list is shorter, or the model does not match, element 22 goes to the
    // first field instead, but only from 24 values on. Just one field is set in each case; the
    // others stay 0.
    const struct { const char* model; size_t count; uint32_t p1, p2, p3; } cases[] = {
        {"Canon EOS 20D", 27, 0, 9, 0},
        {"Canon EOS 20D", 26, 5, 0, 0},   // too short for element 26
        {"EOS 20D", 27, 5, 0, 0},         // the model must not start with it
        {"Canon EOS 5D", 39, 0, 0, 11},
        {"Canon EOS 5D", 38, 5, 0, 0},
        {"Canon EOS 350D DIGITAL", 24, 5, 0, 0},
        {"Canon EOS 350D DIGITAL", 23, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.count);
        ExifFields f;
        f.model = c.model;
        f.afInfo.assign(values.begin(), values.begin() + c.count);
        const Exif exif = Parse(BuildJpeg(f));
        EXPECT_EQ(exif.m_afPoints1, c.p1);
        EXPECT_EQ(exif.m_afPoints2, c.p2);
        EXPECT_EQ(exif.m_afPoints3, c.p3);
    }
    // A 40D: the AF-info array after the camera-info block has the last word.
    ExifFields f;
    f.model = "Canon EOS 40D";
    // Sets all nine points in the camera-info block, so the 9 expected below proves that the later
    // value replaces the earlier one. Merging the two would leave 0x1FF.
    SetInFocusPoints(f, 0x1FF);
    f.afInfo.assign(values.begin(), values.begin() + 27);
    EXPECT_EQ(Parse(BuildJpeg(f)).m_afPoints2, 9u);
}

TEST(ExifParse, DamageKeepsWhatWasReadBefore)
{
    // The EXIF IFD lies past the end: IFD0's values stay, and the date
    // still sets the time.
    ExifFields f;
    // Leaves out the builder's own EXIF IFD and its pointer, so the broken pointer added next is
    // the only one.
    f.exifIfd = false;
    f.extraIfd0.push_back({0x8769, kLong, 1, {}, 0xFFFFFF00u});
    for (bool cr2 : {false, true})
    {
        const Exif exif = Parse(cr2 ? BuildCr2(f) : BuildJpeg(f));
        EXPECT_EQ(exif.m_model, "Canon EOS 5D Mark II");
        EXPECT_EQ(exif.m_time, Utc(2010, 3, 5, 14, 22, 1));
        EXPECT_NE(exif.m_orientationEntry, 0u);
        // The exposure time belongs to the EXIF IFD that could not be reached.
        EXPECT_TRUE(exif.m_exposureTime.empty());
    }
}

TEST(ExifParse, CraftedEntriesAreSurvived)
{
    struct Case { const char* name; std::vector<RawEntry> ifd0, exif, note; bool ownExifIfd = false; };
    const std::vector<uint8_t> none;
    // Offset 8 is right behind the TIFF header, where IFD0 starts, so pointers to it form loops.
    // The wrapping cases look valid in 32-bit sums: 0xFFFFFFF0 + 32 gives 0x10. Counts can wrap
    // too: 0x7FFFFFFF shorts are 0xFFFFFFFE bytes, and adding offset 8 gives 6.
    const Case cases[] = {
        {"EXIF IFD pointing back at IFD0", {{0x8769, kLong, 1, none, 8}}, {}, {}, true},
        {"EXIF IFD beyond the block", {{0x8769, kLong, 1, none, 0xFFFFFFF8u}}, {}, {}, true},
        {"many EXIF IFD pointers", std::vector<RawEntry>(500, RawEntry{0x8769, kLong, 1, none, 8}), {}, {}, true},
        {"maker note pointing at IFD0", {}, {{0x927C, kUndefined, 100, none, 8}}, {}},
        {"model with a huge count", {{0x0110, kAscii, 0xFFFFFFFFu, none, 0}}, {}, {}},
        {"model at an offset that wraps", {{0x0110, kAscii, 32, none, 0xFFFFFFF0u}}, {}, {}},
        {"maker note at an offset that wraps", {}, {{0x927C, kUndefined, 100, none, 0xFFFFFFFEu}}, {}},
        {"rational at an offset that wraps", {}, {{0x829A, kRational, 1, none, 0xFFFFFFFCu}}, {}},
        {"comment with a huge count", {}, {{0x9286, kUndefined, 0xFFFFFFFFu, none, 8}}, {}},
        {"short array with a huge count", {}, {}, {{0x12, kShort, 0x7FFFFFFFu, none, 8}}},
        {"camera info past the end", {}, {}, {{0x0D, kUndefined, 0xFFFFFFF0u, none, 0x20}}},
        {"AF mask at an offset that wraps", {}, {}, {{0x94, kUndefined, 8, none, 0xFFFFFFFCu}}},
        {"firmware at an offset that wraps", {}, {}, {{0x07, kAscii, 64, none, 0xFFFFFFF0u}}},
    };
    for (const Case& c : cases)
        for (bool cr2 : {false, true})
        {
            SCOPED_TRACE(c.name);
            ExifFields f;
            // Cases that bring their own EXIF IFD pointer must not also get the builder's valid
            // one.
            f.exifIfd = !c.ownExifIfd;
            f.extraIfd0 = c.ifd0;
            f.extraExif = c.exif;
            f.extraMakerNote = c.note;
            f.rawPaddingBytes = 0;
            std::vector<uint8_t> file = cr2 ? BuildCr2(f) : BuildJpeg(f);
            Exif exif = Parse(file);
            // The date comes from IFD0, so it must survive whatever the crafted entry does.
            EXPECT_EQ(exif.m_dateTime, "2010:03:05 14:22:01");
            const std::vector<uint8_t> before = file;
            // The writers rely on positions found while parsing, so they are run on the damaged
            // record too; a write outside the buffer is left to the sanitizer to catch.
            exif.SetComment("x", file.data(), file.size());
            exif.SetOrientation(90, file.data(), file.size());
            EXPECT_EQ(file.size(), before.size());
        }
}

TEST(ExifParse, OnlyTheFirstMakerNoteIsRead)
{
    // A second maker note holding serial number 42: read when it is the only
    // one, ignored after the camera's own (repeated notes must not multiply
    // the work of a crafted file).
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
    {
        // A complete directory by hand: the entry count 1, then tag 0x0C, type long, count 1 and
        // the value 42, together 14 bytes. The value sits inside its entry, so the note does not
        // depend on where it is placed.
        std::vector<uint8_t> note = EncodeShorts(order, {1, 0x0C, kLong});
        const std::vector<uint8_t> value = EncodeLongs(order, {1, 42});
        note.insert(note.end(), value.begin(), value.end());
        ExifFields f;
        f.byteOrder = order;
        f.extraExif.push_back({0x927C, kUndefined, uint32_t(note.size()), note, {}});
        // This is the builder's default serial number, from the camera's own maker note.
        EXPECT_EQ(Parse(BuildJpeg(f)).m_serialNumber, "1234567890");
        // With the camera's note gone, the same extra entry is now the first and is read. This
        // proves that the note itself is valid and was skipped above only for its place.
        f.makerNote = false;
        EXPECT_EQ(Parse(BuildJpeg(f)).m_serialNumber, "0000000042");
    }
}

TEST(ExifParse, MakerNoteTextsOutsideAsciiReadAsUtf8ElseLatin1)
{
    // The first two rows store the same name in different encodings and must read as the same
    // text. A lone FC byte is not valid UTF-8, so that text falls back to Latin-1.
    const struct { const char* bytes; wxString text; } cases[] = {
        {"J\xC3\xBCrgen", wxString::FromUTF8("J\xC3\xBCrgen")},
        {"J\xFCrgen", wxString::FromUTF8("J\xC3\xBCrgen")},
        {"Jane Doe", "Jane Doe"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        ExifFields f;
        f.owner = c.bytes;
        EXPECT_EQ(Parse(BuildJpeg(f)).m_owner, c.text);
    }
}
