/*
 * Serialises a tree of TIFF directories into a byte vector owned by the caller. The Encode
 * functions turn values into bytes in the chosen order, the entry functions wrap those bytes with
 * tag, type and count, and WriteIfd lays the entries out. It reserves a directory's table first,
 * appends the long values behind it, then recurses into the sub-directories and patches their
 * offsets back into the table. Offsets are relative to the base, while the vector may grow and
 * move, so positions are kept as offsets, not as pointers.
 */
#include "sdk/builder/TiffWriter.h"

#include <algorithm>
#include <utility>

namespace FileBuilder {

TiffWriter::TiffWriter(ByteOrder order, std::vector<uint8_t>& out, size_t base)
    : m_order(order), m_out(out), m_base(base)
{
}

uint32_t TiffWriter::End() const
{
    return static_cast<uint32_t>(m_out.size() - m_base);
}

void TiffWriter::Align()
{
    // Evenness is judged from the TIFF header, not from the start of the vector, so an odd base
    // does not disturb it.
    if (End() % 2)
        m_out.push_back(0);
}

void TiffWriter::Put16(uint32_t offset, uint16_t value)
{
    // Overwrites bytes in place and never grows the vector: the two bytes at offset must already
    // exist.
    const std::vector<uint8_t> bytes = EncodeShorts(m_order, {value});
    std::copy(bytes.begin(), bytes.end(), m_out.begin() + m_base + offset);
}

void TiffWriter::Put32(uint32_t offset, uint32_t value)
{
    const std::vector<uint8_t> bytes = EncodeLongs(m_order, {value});
    std::copy(bytes.begin(), bytes.end(), m_out.begin() + m_base + offset);
}

uint32_t TiffWriter::WriteIfd(const Ifd& ifd, std::map<uint16_t, uint32_t>* entryOffsets)
{
    Align();
    const uint32_t start = End();
    // A two-byte count, twelve bytes per entry and a four-byte link to the next IFD: three entries
    // take 42 bytes. The link stays zero, which ends the chain.
    m_out.resize(m_out.size() + 2 + 12 * ifd.size() + 4, 0);
    Put16(start, static_cast<uint16_t>(ifd.size()));

    std::vector<std::pair<uint32_t, const IfdEntry*>> children;
    for (size_t i = 0; i < ifd.size(); ++i)
    {
        const IfdEntry& entry = ifd[i];
        const uint32_t at = start + 2 + 12 * static_cast<uint32_t>(i);
        // With a repeated tag the map keeps the position of the last entry.
        if (entryOffsets)
            (*entryOffsets)[entry.tag] = at;
        Put16(at, entry.tag);
        Put16(at + 2, entry.type);
        Put32(at + 4, entry.count);
        if (entry.child)
        {
            // Sub-IFDs wait until all the plain values of this table are placed; their offsets are
            // not known yet.
            children.emplace_back(at, &entry);
            continue;
        }
        uint32_t field = 0;
        if (entry.bytes.size() <= 4)
        {
            // Values of up to four bytes sit in the field itself, left-justified; the rest stays
            // zero from the resize.
            std::copy(entry.bytes.begin(), entry.bytes.end(), m_out.begin() + m_base + at + 8);
        }
        else
        {
            Align();
            field = End();
            m_out.insert(m_out.end(), entry.bytes.begin(), entry.bytes.end());
        }
        // A given field replaces the computed offset or the inline bytes, though a long value has
        // still been appended.
        if (entry.field)
            field = *entry.field;
        // Short values without a given field are skipped, as writing the zero in field would wipe
        // the bytes just copied.
        if (entry.bytes.size() > 4 || entry.field)
            Put32(at + 8, field);
    }
    for (const auto& [at, entry] : children)
    {
        // No map is passed down, so the recorded positions cover the outer IFD only.
        const uint32_t childStart = WriteIfd(*entry->child);
        Put32(at + 8, entry->field ? *entry->field : childStart);
        // The size spans the child's table, its values and its own sub-IFDs: a start of 200 and an
        // end of 260 give a count of 60.
        if (entry->embedded)
            Put32(at + 4, End() - childStart);
    }
    return start;
}

IfdEntry MakeEntry(ByteOrder, uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> bytes)
{
    IfdEntry entry;
    entry.tag = tag;
    entry.type = type;
    entry.count = count;
    entry.bytes = std::move(bytes);
    return entry;
}

IfdEntry MakeEntry(const RawEntry& raw)
{
    IfdEntry entry;
    // Assigns the RawEntry part only, leaving child null and embedded false.
    static_cast<RawEntry&>(entry) = raw;
    return entry;
}

IfdEntry AsciiEntry(uint16_t tag, const std::string& text, uint32_t fieldSize)
{
    std::vector<uint8_t> bytes = EncodeAscii(text);
    // Pads with zeros and counts them: "AB" in a field of 8 has count 8. Longer text is not cut.
    if (bytes.size() < fieldSize)
        bytes.resize(fieldSize, 0);
    const uint32_t count = static_cast<uint32_t>(bytes.size());
    return MakeEntry(ByteOrder::Little, tag, kAscii, count, std::move(bytes));
}

IfdEntry ShortEntry(ByteOrder order, uint16_t tag, const std::vector<uint16_t>& values)
{
    return MakeEntry(order, tag, kShort, static_cast<uint32_t>(values.size()), EncodeShorts(order, values));
}

IfdEntry LongEntry(ByteOrder order, uint16_t tag, uint32_t value)
{
    return MakeEntry(order, tag, kLong, 1, EncodeLongs(order, {value}));
}

std::vector<uint8_t> EncodeShorts(ByteOrder order, const std::vector<uint16_t>& values)
{
    std::vector<uint8_t> bytes;
    for (uint16_t value : values)
    {
        const uint8_t low = value & 0xFF, high = value >> 8;
        if (order == ByteOrder::Little)
            bytes.insert(bytes.end(), {low, high});
        else
            bytes.insert(bytes.end(), {high, low});
    }
    return bytes;
}

std::vector<uint8_t> EncodeLongs(ByteOrder order, const std::vector<uint32_t>& values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t value : values)
        for (int i = 0; i < 4; ++i)
        {
            // 0x11223344 starts with 0x44 in little-endian order (shift 0) and with 0x11 in
            // big-endian order (shift 24).
            const int shift = order == ByteOrder::Little ? 8 * i : 8 * (3 - i);
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    return bytes;
}

std::vector<uint8_t> EncodeRational(ByteOrder order, Rational value)
{
    // Numerator first, eight bytes in all, so WriteIfd places the value out of line.
    return EncodeLongs(order, {static_cast<uint32_t>(value.numerator), static_cast<uint32_t>(value.denominator)});
}

std::vector<uint8_t> EncodeAscii(const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The terminating zero is part of the value, so even empty text gives one byte.
    bytes.push_back(0);
    return bytes;
}

}  // namespace FileBuilder
