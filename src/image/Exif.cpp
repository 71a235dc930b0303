/*
 * Turns the bytes of a JPEG or a bare TIFF file into the fields of an Exif record. The constructor
 * chooses by the first bytes: a JPEG is walked to its first APP1 segment, whose TIFF block takes
 * the same path as a bare TIFF, from IFD0 to the EXIF IFD to the maker note. Offsets inside that
 * block count from its header, and its byte order sits in m_littleEndian, which has to be set
 * before a multi-byte value is read. A read out of bounds throws through all parsing levels to the
 * constructor, which keeps the fields filled so far and then works out the time.
 */
#include "image/Exif.h"

#include "image/ExifText.h"
#include "image/LocalTime.h"
#include "image/TiffBytes.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Field type codes of the TIFF standard. The two rational types, 5 and 10, are tested by number in
// readIFDrational.
constexpr int kTypeAscii = 2;
constexpr int kTypeShort = 3;
constexpr int kTypeLong = 4;
constexpr int kTypeUndefined = 7;

// No text the program uses comes near this; it keeps a crafted file with
// thousands of huge string entries from taking seconds to read.
constexpr uint32_t kMaxStringBytes = 1024;

// Below this a TIFF block cannot hold a header and a one-entry IFD.
constexpr uint64_t kMinTiffBlock = 16;

// "YYYY:MM:DD HH:MM:SS" exactly as cameras write it, read as the general
// scanf pattern below reads it; false for every other shape.
bool ReadCameraDateTime(const std::string& text, int& year, int& month, int& day, int& hour, int& minute,
                        int& second)
{
    // Each 'd' stands for one digit, other characters for themselves. sizeof counts the closing
    // null, hence the - 1: 19 characters are compared and longer text is accepted with its tail
    // ignored.
    static const char kShape[] = "dddd:dd:dd dd:dd:dd";
    if (text.size() < sizeof kShape - 1)
        return false;
    for (size_t i = 0; i < sizeof kShape - 1; ++i)
    {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i])
            return false;
    }
    // Relies on the loop above having proved these positions to be digits. "2009" grows as 2, 20,
    // 200, 2009.
    const auto number = [&](size_t at, size_t digits) {
        int value = 0;
        for (size_t i = at; i < at + digits; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    // The outputs are written only once the whole shape has matched, so a false return leaves them
    // untouched.
    year = number(0, 4);
    month = number(5, 2);
    day = number(8, 2);
    hour = number(11, 2);
    minute = number(14, 2);
    second = number(17, 2);
    return true;
}

// The model lower-cased as UTF-8 bytes: ASCII by itself, anything else by the
// toolkit's own case rules.
std::string LowerModel(const wxString& model)
{
    std::string lower;
    lower.reserve(model.length());
    for (const wchar_t* c = model.wc_str(); *c; ++c)
    {
        // One character outside ASCII drops the partial result and converts the whole model again.
        // The test for negative values is there because wchar_t is signed on some platforms.
        if (*c < 0 || *c >= 0x80)
            return std::string(model.Lower().utf8_str());
        lower += (*c >= L'A' && *c <= L'Z') ? char(*c - L'A' + 'a') : char(*c);
    }
    return lower;
}

}  // namespace

Exif::Exif()
{
    // The numeric members have no initialisers of their own, so without this they would hold
    // garbage.
    Clear();
}

Exif::Exif(const unsigned char* data, unsigned long length)
{
    Clear();
    // Stands in for the capture time until ReadDateTime finds a usable date.
    m_time = time(nullptr);
    if (!data || length < 4)
        return;
    try
    {
        if ((data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == '*') ||
            (data[0] == 'I' && data[1] == 'I' && data[2] == '*' && data[3] == 0))
            ParseTIFF(data, length);
        else if (data[0] == 0xFF)
            ParseJPEG(data, length);
    }
    catch (...)
    {
        // A damaged file keeps what was read before the damage.
    }
    // Runs after a throw as well, so the lower-cased model does not linger in a record that gets
    // copied around.
    m_lowerModel.clear();
    ReadDateTime();
}

void Exif::Clear()
{
    m_littleEndian = false;
    m_path.clear();
    m_colourSpace.clear();
    m_firmware.clear();
    m_owner.clear();
    m_model.clear();
    m_serialNumber.clear();
    m_fNumber.clear();
    m_exposureTime.clear();
    m_dateTime.clear();
    m_comment.clear();
    // 0 can mean "none" because a real entry follows its IFD's two-byte count and so starts at
    // offset 2 or later.
    m_commentEntry = 0;
    m_afPoints1 = 0;
    m_afPoints2 = 0;
    m_afPoints3 = 0;
    m_afPoints4 = 0;
    std::memset(m_afPointMask, 0, sizeof m_afPointMask);
    m_rotation = 0;
    m_orientationEntry = 0;
    m_tiffOffset = 0;
    m_iso = 0;
    m_imageCounter = 0;
    m_time = 0;
    m_tiffLength = 0;
    m_lowerModel.clear();
}

void Exif::ParseJPEG(const unsigned char* data, unsigned long length)
{
    // Every position is 64-bit: p + 2 + L cannot wrap, whatever L says.
    const uint64_t size = length;
    uint64_t p = 0;
    // On each pass p is at an 0xFF byte and p + 1 is inside the data: the constructor's checks
    // ensure it for the first pass, the test at the bottom for later ones. Every step moves at
    // least 2 bytes, even for a segment length of 0, so the walk ends.
    for (;;)
    {
        const unsigned char code = data[p + 1];
        uint64_t next;
        // The start and end markers carry no length field. For other markers the length counts its
        // own two bytes but not the marker: a segment at 2 with length 16 is followed by one at 2
        // + 2 + 16 = 20.
        if (code == 0xD8 || code == 0xD9)
            next = p + 2;
        else
        {
            if (!(size > p + 3))
                return;
            const uint64_t segment = (uint64_t(data[p + 2]) << 8) | data[p + 3];
            next = p + 2 + segment;
            if (code == 0xE1)
            {
                // Only the first APP1 is looked at, and only when it ends well
                // before the end of the data and holds a whole TIFF block.
                if (p + 4 + segment + 100 < size && segment >= 8 + kMinTiffBlock &&
                    std::memcmp(data + p + 4, "Exif", 5) == 0)
                {
                    // Skips the marker (2), the length (2) and "Exif" with two nulls (6). An APP1
                    // right after the start marker, at 2, gives 12. The length handed on drops 8,
                    // as it never included the marker.
                    m_tiffOffset = static_cast<uint32_t>(p + 10);
                    ParseTIFF(data + p + 10, static_cast<unsigned long>(segment - 8));
                }
                return;
            }
        }
        if (!(size > next + 1) || data[next] != 0xFF)
            return;
        p = next;
    }
}

void Exif::ParseTIFF(const unsigned char* data, unsigned long length)
{
    if (length < kMinTiffBlock)
        return;
    if (data[0] == 'I' && data[1] == 'I')
        m_littleEndian = true;
    else if (data[0] == 'M' && data[1] == 'M')
        m_littleEndian = false;
    else
        return;
    // Offsets are 32-bit, so nothing past 4 GiB can be addressed anyway.
    const uint64_t size = std::min<uint64_t>(length, UINT32_MAX);
    m_tiffLength = static_cast<uint32_t>(size);
    // 42 is the TIFF magic number; read in the wrong byte order it would not match.
    if (readShort(data, 2, size) != 42)
        return;

    const uint64_t ifd = readLong(data, 4, size);
    if (size <= ifd + 2)
        return;
    const uint64_t count = readShort(data, ifd, size);
    // Checked up front so that the loop's readEntry calls stay inside the block: an IFD at 8 with
    // 10 entries needs more than 8 + 2 + 120 = 130 bytes.
    if (count < 1 || size <= ifd + 2 + 12 * count)
        return;

    bool exifParsed = false;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uint64_t entry = ifd + 2 + 12 * i;
        const IfdEntry e = readEntry(data, entry, size);

        switch (e.tag)
        {
        // The maker-note handlers choose by model, so this must be read before the EXIF pointer is
        // followed. TIFF sorts entries by tag, which puts 0x0110 ahead of 0x8769.
        case 0x0110:
            m_model = readIFDstring(data, size, e.type, e.count, e.value);
            break;
        case 0x0112:
            // Kept even when the value below is not one of the four handled; those others, such as
            // the mirrored orientations, leave m_rotation as it was.
            m_orientationEntry = static_cast<uint32_t>(entry);
            if (e.value == 1)
                m_rotation = 0;
            else if (e.value == 3)
                m_rotation = 180;
            else if (e.value == 6)
                m_rotation = 90;
            else if (e.value == 8)
                m_rotation = 270;
            break;
        case 0x0132:
            m_dateTime = readIFDstring(data, size, e.type, e.count, e.value);
            break;
        case 0x8769:
            // One EXIF IFD: repeated pointers must not multiply the work.
            if (!exifParsed)
            {
                exifParsed = true;
                // A throw in here also ends this loop, so IFD0 entries after the pointer are then
                // not read.
                ParseSubIFD(data, size, e.value);
            }
            break;
        case 0x8827:
            // A larger value would not fit the int, so it counts as unknown.
            m_iso = e.value <= INT_MAX ? static_cast<int>(e.value) : 0;
            break;
        default:
            break;
        }
    }
}

void Exif::ParseSubIFD(const unsigned char* data, unsigned long length, uint32_t offset)
{
    const uint64_t size = length;
    // Unlike in ParseTIFF the count is not checked against the block first: entries are used until
    // one runs past the end and readEntry throws.
    const uint64_t count = readShort(data, offset, size);
    bool makerNoteParsed = false;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uint64_t entry = uint64_t(offset) + 2 + 12 * i;
        const IfdEntry e = readEntry(data, entry, size);

        switch (e.tag)
        {
        case 0x829A:
        {
            const double t = readIFDrational(data, size, e.type, e.count, e.value);
            // From 0.3 s up the time is shown as a decimal, below that as a fraction with the
            // divisor cut to a whole number: 0.5 gives "0.5", 0.25 gives "1/4", 0.29 gives "1/3".
            // Malformed entries arrive here as 0.
            if (t >= 0.3)
                m_exposureTime = FormatNumber("%g", t);
            else if (t > 0)
                m_exposureTime = FormatNumber("1/%lld", static_cast<long long>(1 / t));
            else
                m_exposureTime.clear();  // unknown: no made-up value
            break;
        }
        case 0x829D:
            m_fNumber = FormatNumber("%.1f", readIFDrational(data, size, e.type, e.count, e.value));
            break;
        case 0x8827:
            m_iso = e.value <= INT_MAX ? static_cast<int>(e.value) : 0;
            break;
        case 0x927C:
            if (!makerNoteParsed)
            {
                makerNoteParsed = true;
                CanonMakerNote(data, e.value, length);
            }
            break;
        case 0x9286:
            m_comment.clear();
            // The first 8 bytes name the character code and are skipped. The entry's own type is
            // not ASCII, so kTypeAscii is passed to get through the type check in readIFDstring.
            // The 64-bit sum keeps the offset from wrapping.
            if (e.count >= 8)
                m_comment = readIFDstring(data, size, kTypeAscii, e.count - 8, e.value + uint64_t(8));
            // Only a comment that lies wholly inside the block may be rewritten.
            if (uint64_t(e.value) + e.count <= size)
                m_commentEntry = static_cast<uint32_t>(entry);
            break;
        default:
            break;
        }
    }
}

void Exif::CanonMakerNote(const unsigned char* data, uint32_t offset, unsigned long length)
{
    const uint64_t size = length;
    m_lowerModel = LowerModel(m_model);
    // The note begins directly with an IFD, and its offsets count from the TIFF header like the
    // others.
    const uint64_t count = readShort(data, offset, size);
    for (uint64_t i = 0; i < count; ++i)
    {
        const IfdEntry e = readEntry(data, uint64_t(offset) + 2 + 12 * i, size);

        if (e.type == kTypeShort && e.count == 1)
        {
            // The maker note's little-endian SHORTs are taken as the whole field.
            const uint32_t value = m_littleEndian ? e.field : e.value;
            if (e.tag == 0xB4)
            {
                if (value == 1)
                    m_colourSpace = "sRGB";
                else if (value == 2)
                    m_colourSpace = "AdobeRGB";
            }
        }
        else if (e.type == kTypeShort && e.count >= 3)
        {
            // Three or more SHORTs need over 4 bytes, so the field holds an offset here. A bad one
            // skips just this entry, where a throw from readShort would end the whole note.
            if (uint64_t(e.field) + 2 * uint64_t(e.count) > size)
                continue;
            // The handlers look at the first few dozen values only.
            unsigned short values[64];
            const uint32_t kept = std::min<uint32_t>(e.count, 64);
            for (uint32_t v = 0; v < kept; ++v)
                values[v] = readShort(data, uint64_t(e.field) + 2 * v, size);
            // Passes the full count, not the number kept, so a handler must also stay below index
            // 64.
            CanonMakerNoteTag(e.tag, values, e.count);
        }
        else if (e.type == kTypeAscii)
        {
            // Only firmware and owner are kept: reading other strings is wasted.
            if (e.tag == 0x07 || e.tag == 0x09)
                CanonMakerNoteTag(e.tag, readIFDstring(data, size, e.type, e.count, e.field));
        }
        else if (e.type == kTypeLong && e.count == 1)
            CanonMakerNoteTag(e.tag, e.field);
        else if (e.type == kTypeUndefined)
        {
            // Up to 4 bytes would sit in the field itself, so both branches take only longer
            // values, whose field is an offset. The bounds tests let the handler index the bytes
            // up to count.
            if (e.tag == 0x94 && e.count == 8)
            {
                if (uint64_t(e.field) + 8 <= size)
                    std::memcpy(m_afPointMask, data + e.field, 8);
            }
            else if (e.count >= 5 && uint64_t(e.field) + e.count <= size)
                CanonMakerNoteTag(e.tag, data + e.field, e.count);
        }
    }
}

void Exif::ReadDateTime()
{
    if (m_dateTime.empty())
        return;
    // Dots count as colons; anything outside ASCII as '_', which no field accepts.
    std::string ascii;
    ascii.reserve(m_dateTime.length());
    for (const wchar_t* c = m_dateTime.wc_str(); *c; ++c)
        ascii += *c == L'.' ? ':' : *c >= 0 && *c < 0x80 ? char(*c) : '_';
    int year, month, day, hour, minute, second;
    // The scanf fallback also takes fields with fewer digits, such as "2009:5:3 7:08:09".
    if (!ReadCameraDateTime(ascii, year, month, day, hour, minute, second) &&
        std::sscanf(ascii.c_str(), "%4d:%2d:%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) != 6)
        return;
    // An unset camera clock written as all zeros parses well but is rejected here, and m_time
    // keeps the time of parsing. 2037 is the last full year a signed 32-bit time can hold.
    if (year < 1970 || year > 2037 || month < 1 || month > 12 || day < 1 || day > 31)
        return;
    time_t taken = 0;
    if (LocalTimeToEpoch(year, month, day, hour, minute, second, taken))
        m_time = taken;
}

Exif::IfdEntry Exif::readEntry(const unsigned char* data, uint64_t offset, uint64_t length) const
{
    IfdEntry entry;
    entry.tag = readShort(data, offset, length);
    entry.type = readShort(data, offset + 2, length);
    entry.count = readLong(data, offset + 4, length);
    entry.field = readLong(data, offset + 8, length);
    entry.value = entry.field;
    // A single SHORT fills the first two bytes of the field. In big-endian data a 6 makes the
    // field 0x00060000, so it is read again as a SHORT to get 6.
    if (entry.type == kTypeShort && entry.count == 1)
        entry.value = readShort(data, offset + 8, length);
    return entry;
}

uint16_t Exif::readShort(const unsigned char* data, uint64_t offset, uint64_t length) const
{
    uint16_t value = 0;
    // length is the end of the readable data, not the size of the value.
    if (!ReadTiffShort(data, offset, length, m_littleEndian, value))
        throw 1;
    return value;
}

uint32_t Exif::readLong(const unsigned char* data, uint64_t offset, uint64_t length) const
{
    uint32_t value = 0;
    if (!ReadTiffLong(data, offset, length, m_littleEndian, value))
        throw 1;
    return value;
}

void Exif::writeLong(unsigned char* data, uint64_t offset, uint64_t length, uint32_t value) const
{
    // offset is compared first so that the subtraction cannot wrap below zero.
    if (!data || offset > length || length - offset < 4)
        throw 1;
    unsigned char* p = data + offset;
    for (int i = 0; i < 4; ++i)
    {
        // Mirrors the readers' byte order: 0x01020304 is stored as 04 03 02 01 when little-endian,
        // else as 01 02 03 04.
        const int shift = m_littleEndian ? 8 * i : 8 * (3 - i);
        p[i] = static_cast<unsigned char>(value >> shift);
    }
}

double Exif::readIFDrational(const unsigned char* data, uint64_t length, int type, uint32_t count,
                             uint32_t offset) const
{
    // A rational is two 4-byte numbers, numerator first, so it never fits the field and offset
    // points to 8 bytes. 0.0 doubles as the answer for a malformed entry.
    if (count != 1 || (type != 5 && type != 10) || uint64_t(offset) + 8 > length)
        return 0.0;
    const int32_t numerator = static_cast<int32_t>(readLong(data, offset, length));
    const int32_t denominator = static_cast<int32_t>(readLong(data, uint64_t(offset) + 4, length));
    if (denominator == 0)
        return 0.0;
    return double(numerator) / double(denominator);
}

wxString Exif::readIFDstring(const unsigned char* data, uint64_t length, int type, uint32_t count,
                             uint64_t offset) const
{
    if (type != kTypeAscii || offset + count > length)
        return wxString();
    const size_t limit = std::min<uint32_t>(count, kMaxStringBytes);
    // The text ends at the first null or at the limit, whichever comes first: "Canon" with its
    // null has count 6 and gives 5 bytes.
    const void* end = std::memchr(data + offset, 0, limit);
    const size_t size = end ? static_cast<const unsigned char*>(end) - (data + offset) : limit;
    return DecodeExifText(data + offset, size);
}
