/*
 * Turns one ExifFields into the bytes of a TIFF block, a JPEG or a CR2. MainIfd builds the
 * directory tree in memory, with the EXIF IFD as a child of IFD0 and the maker note as a child of
 * the EXIF IFD; TiffWriter then writes it behind the header from PutHeader. BuildJpeg wraps the
 * finished block in an APP1 segment and appends the picture. BuildCr2 writes the picture after the
 * directories and then patches its position and size into IFD0. Entries are added in ascending tag
 * order, as TIFF demands, and the raw extras follow as given, even if that breaks the order.
 */
#include "sdk/builder/FileBuilder.h"

#include "sdk/builder/TiffWriter.h"

#include <stdexcept>

namespace FileBuilder {

namespace {

constexpr uint16_t kStripOffsets = 0x0111;
constexpr uint16_t kStripByteCounts = 0x0117;

// Canon writes owner and firmware into fixed 32-byte fields.
constexpr uint32_t kCanonTextField = 32;

Ifd MakerNoteIfd(const ExifFields& f)
{
    const ByteOrder order = f.byteOrder;
    Ifd note;
    if (!f.shotInfo.empty())
        note.push_back(ShortEntry(order, 0x04, f.shotInfo));
    if (!f.firmware.empty())
        note.push_back(AsciiEntry(0x07, f.firmware, kCanonTextField));
    // Written even when the owner is empty, unlike the firmware.
    note.push_back(AsciiEntry(0x09, f.owner, kCanonTextField));
    if (f.serialNumber)
        note.push_back(LongEntry(order, 0x0C, *f.serialNumber));
    if (!f.cameraInfo.empty())
        note.push_back(MakeEntry(order, 0x0D, kUndefined, static_cast<uint32_t>(f.cameraInfo.size()), f.cameraInfo));
    if (!f.afInfo.empty())
        note.push_back(ShortEntry(order, 0x12, f.afInfo));
    // The counter is split into two shorts, high half first in either byte order: 100123 becomes 1
    // and 34587. The leading 8 is the array's own size in bytes, four shorts of 2.
    if (f.imageCounter)
        note.push_back(ShortEntry(order, 0x93,
                                  {8, static_cast<uint16_t>(f.imageCounter >> 16),
                                   static_cast<uint16_t>(f.imageCounter & 0xFFFF), 0}));
    if (!f.afPointMask.empty())
        note.push_back(MakeEntry(order, 0x94, kUndefined, static_cast<uint32_t>(f.afPointMask.size()), f.afPointMask));
    if (f.colourSpace)
        note.push_back(ShortEntry(order, 0xB4, {static_cast<uint16_t>(f.colourSpace)}));
    for (const RawEntry& raw : f.extraMakerNote)
        note.push_back(MakeEntry(raw));
    return note;
}

Ifd ExifIfd(const ExifFields& f)
{
    const ByteOrder order = f.byteOrder;
    Ifd exif;
    if (f.exposureTime)
        exif.push_back(MakeEntry(order, 0x829A, f.exposureType, 1, EncodeRational(order, *f.exposureTime)));
    if (f.fNumber)
        exif.push_back(MakeEntry(order, 0x829D, f.exposureType, 1, EncodeRational(order, *f.fNumber)));
    if (f.iso)
        exif.push_back(ShortEntry(order, 0x8827, {static_cast<uint16_t>(f.iso)}));
    if (f.makerNote)
    {
        IfdEntry note = MakeEntry(order, 0x927C, kUndefined, 0, {});
        // The maker note's IFD is itself the value of this entry, hence `embedded`; the EXIF IFD
        // in MainIfd is instead reached through an offset.
        note.child = std::make_shared<Ifd>(MakerNoteIfd(f));
        note.embedded = true;
        exif.push_back(note);
    }
    if (f.userComment)
    {
        std::vector<uint8_t> bytes = f.commentCode;
        // The character code takes exactly 8 bytes, so a shorter one is padded with zeros and a
        // longer one cut. The comment must start right behind it.
        bytes.resize(8, 0);
        bytes.insert(bytes.end(), f.comment.begin(), f.comment.end());
        // Pads up to the declared count: with the default 264 and a 10-byte comment, 18 bytes grow
        // to 264.
        if (bytes.size() < f.userCommentCount)
            bytes.resize(f.userCommentCount, 0);
        exif.push_back(MakeEntry(order, 0x9286, kUndefined, f.userCommentCount, std::move(bytes)));
    }
    for (const RawEntry& raw : f.extraExif)
        exif.push_back(MakeEntry(raw));
    return exif;
}

// IFD0; a CR2's also describes its full-size JPEG strip (offsets patched later).
Ifd MainIfd(const ExifFields& f, bool cr2)
{
    const ByteOrder order = f.byteOrder;
    Ifd ifd;
    if (cr2)
    {
        ifd.push_back(ShortEntry(order, 0x0100, {static_cast<uint16_t>(f.width)}));
        ifd.push_back(ShortEntry(order, 0x0101, {static_cast<uint16_t>(f.height)}));
        ifd.push_back(ShortEntry(order, 0x0103, {6}));  // old-style JPEG compression
    }
    if (!f.make.empty())
        ifd.push_back(AsciiEntry(0x010F, f.make));
    if (!f.model.empty())
        ifd.push_back(AsciiEntry(0x0110, f.model));
    // Placeholder, as is the byte count below: neither value is known until BuildCr2 has written
    // the directories and encoded the picture.
    if (cr2)
        ifd.push_back(LongEntry(order, kStripOffsets, 0));
    if (f.orientation)
        ifd.push_back(ShortEntry(order, 0x0112, {static_cast<uint16_t>(f.orientation)}));
    if (cr2)
        ifd.push_back(LongEntry(order, kStripByteCounts, 0));
    if (!f.dateTime.empty())
        ifd.push_back(AsciiEntry(0x0132, f.dateTime));
    if (f.exifIfd)
    {
        IfdEntry exif = LongEntry(order, 0x8769, 0);
        exif.child = std::make_shared<Ifd>(ExifIfd(f));
        ifd.push_back(exif);
    }
    for (const RawEntry& raw : f.extraIfd0)
        ifd.push_back(MakeEntry(raw));
    return ifd;
}

// IFD0 is announced directly behind the header, at 8 or, with the 8 extra CR2 bytes, at 16.
// Callers must therefore write the IFD next, with nothing in between.
void PutHeader(std::vector<uint8_t>& out, ByteOrder order, bool cr2)
{
    const bool little = order == ByteOrder::Little;
    out.insert(out.end(), {uint8_t(little ? 'I' : 'M'), uint8_t(little ? 'I' : 'M')});
    const std::vector<uint8_t> magic = EncodeShorts(order, {42});
    out.insert(out.end(), magic.begin(), magic.end());
    const std::vector<uint8_t> ifd0 = EncodeLongs(order, {cr2 ? 16u : 8u});
    out.insert(out.end(), ifd0.begin(), ifd0.end());
    if (cr2)
    {
        // "CR", version 2.0, then the RAW IFD offset (no RAW IFD here).
        out.insert(out.end(), {'C', 'R', 2, 0, 0, 0, 0, 0});
    }
}

std::vector<uint8_t> Picture(const ExifFields& f)
{
    return EncodeJpeg(SyntheticScene(f.width, f.height, f.sceneVariant, f.grain), f.width, f.height, f.quality);
}

}  // namespace

std::vector<uint8_t> BuildTiffBlock(const ExifFields& fields)
{
    std::vector<uint8_t> out;
    PutHeader(out, fields.byteOrder, false);
    TiffWriter writer(fields.byteOrder, out, 0);
    writer.WriteIfd(MainIfd(fields, false));
    return out;
}

std::vector<uint8_t> BuildJpeg(const ExifFields& fields)
{
    const std::vector<uint8_t> tiff = BuildTiffBlock(fields);
    // The length field counts itself but not the FF E1 marker, so the TIFF block may hold at most
    // 65535 - 8 = 65527 bytes.
    const size_t app1 = 2 + 6 + tiff.size();  // length field, "Exif\0\0", TIFF
    if (app1 > 0xFFFF)
        throw std::invalid_argument("EXIF block too large for an APP1 segment");
    const std::vector<uint8_t> picture = Picture(fields);

    std::vector<uint8_t> out = {0xFF, 0xD8};
    for (const Segment& segment : fields.segmentsBeforeExif)
    {
        // Again the two length bytes count, which leaves 65533 for the payload.
        const size_t length = segment.payload.size() + 2;
        if (length > 0xFFFF)
            throw std::invalid_argument("segment too large");
        out.insert(out.end(), {0xFF, segment.marker, uint8_t(length >> 8), uint8_t(length & 0xFF)});
        out.insert(out.end(), segment.payload.begin(), segment.payload.end());
    }
    // An override changes the written number alone; the block behind it stays whole, so a test can
    // make the two disagree.
    const size_t length = fields.app1Length ? *fields.app1Length : app1;
    out.insert(out.end(), {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length & 0xFF), 'E', 'x', 'i', 'f', 0, 0});
    out.insert(out.end(), tiff.begin(), tiff.end());
    out.insert(out.end(), picture.begin() + 2, picture.end());  // the picture's own SOI is ours
    return out;
}

std::vector<uint8_t> BuildCr2(const ExifFields& fields)
{
    std::vector<uint8_t> out;
    PutHeader(out, fields.byteOrder, true);
    TiffWriter writer(fields.byteOrder, out, 0);
    std::map<uint16_t, uint32_t> entries;
    writer.WriteIfd(MainIfd(fields, true), &entries);

    const std::vector<uint8_t> picture = Picture(fields);
    // Align and End must run before the picture is appended, since `strip` is the offset at which
    // its first byte lands.
    writer.Align();
    const uint32_t strip = writer.End();
    out.insert(out.end(), picture.begin(), picture.end());
    // An IFD entry is tag (2 bytes), type (2) and count (4), so its value field starts 8 bytes in.
    // MainIfd must have been called with `cr2` true, or `entries` would have no position for these
    // tags.
    writer.Put32(entries[kStripOffsets] + 8, fields.stripOffset.value_or(strip));
    writer.Put32(entries[kStripByteCounts] + 8, fields.stripLength.value_or(static_cast<uint32_t>(picture.size())));

    // Stand-in sensor data: noise-like, so the file does not compress to nothing.
    uint32_t state = 0x12345678u;
    out.reserve(out.size() + fields.rawPaddingBytes);
    for (size_t i = 0; i < fields.rawPaddingBytes; ++i)
    {
        // A linear congruential generator wrapping at 32 bits. The fixed seed makes equal fields
        // give equal padding, and the top byte is taken because the low bits of such a generator
        // repeat after short periods.
        state = state * 1664525u + 1013904223u;
        out.push_back(static_cast<uint8_t>(state >> 24));
    }
    return out;
}

}  // namespace FileBuilder
