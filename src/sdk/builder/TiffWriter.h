#pragma once
// Lays out TIFF IFDs: entries, their out-of-line values, sub-IFDs pointed to
// by an entry, and IFDs embedded as an entry's value (the maker note).

#include "sdk/builder/FileBuilder.h"

#include <map>
#include <memory>

namespace FileBuilder {

// An entry as given (tag, type, count, bytes, field), possibly pointing to
// a sub-IFD.
struct IfdEntry : RawEntry
{
    // A sub-IFD: the field becomes its offset (embedded: the IFD is the
    // entry's value, and the count its size).
    std::shared_ptr<std::vector<IfdEntry>> child;
    bool embedded = false;
};
using Ifd = std::vector<IfdEntry>;

class TiffWriter
{
public:
    // Writes into out; offsets count from the TIFF header at out[base].
    TiffWriter(ByteOrder order, std::vector<uint8_t>& out, size_t base);

    // Appends the IFD (and everything it points to) at the end of out and
    // returns its offset. Records where each of its entries sits.
    uint32_t WriteIfd(const Ifd& ifd, std::map<uint16_t, uint32_t>* entryOffsets = nullptr);

    void Put16(uint32_t offset, uint16_t value);
    void Put32(uint32_t offset, uint32_t value);
    uint32_t End() const;
    void Align();

private:
    ByteOrder m_order;
    std::vector<uint8_t>& m_out;
    size_t m_base;
};

IfdEntry MakeEntry(ByteOrder order, uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> bytes);
IfdEntry MakeEntry(const RawEntry& raw);
IfdEntry AsciiEntry(uint16_t tag, const std::string& text, uint32_t fieldSize = 0);
IfdEntry ShortEntry(ByteOrder order, uint16_t tag, const std::vector<uint16_t>& values);
IfdEntry LongEntry(ByteOrder order, uint16_t tag, uint32_t value);

}  // namespace FileBuilder
