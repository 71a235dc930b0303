// Where each Canon body reports its in-focus AF points in the maker note,
// written the way the metadata reader expects to find them.

#include "sdk/builder/FileBuilder.h"

#include <algorithm>
#include <cctype>

namespace FileBuilder {

namespace {

bool Has(const std::string& lower, const char* text)
{
    return lower.find(text) != std::string::npos;
}

bool HasAfterStart(const std::string& lower, const char* text)
{
    const size_t at = lower.find(text);
    return at != std::string::npos && at > 0;
}

enum class Family { None, D500, D550, D450, D1000, D400, D350, D300 };

// Model families in the order the overlay tests them ("xsi" before "xs"...).
Family FamilyOf(const std::string& lower)
{
    struct Row { Family family; const char* patterns[3]; };
    static const Row kRows[] = {
        {Family::D500, {"500d", "x3", "t1i"}},
        {Family::D550, {"550d", "x4", "t2i"}},
        {Family::D450, {"450d", "kiss digital x2", "xsi"}},
        {Family::D1000, {"1000d", "kiss digital f", "xs"}},
        {Family::D400, {"400d", "kiss digital x", "xti"}},
        {Family::D350, {"350d", "kiss digital n", "xt"}},
        {Family::D300, {"300d", "kiss digital", "rebel"}},
    };
    for (const Row& row : kRows)
        for (const char* pattern : row.patterns)
            if (Has(lower, pattern))
                return row.family;
    return Family::None;
}

// The 9-point bodies' camera-info bytes: point k is bit kBit[k] of the
// primary byte, point 5 bit 0 of the secondary one.
void PutNinePointBytes(std::vector<uint8_t>& block, size_t primary, size_t secondary, uint64_t bits)
{
    static const int kBit[9] = {1, 3, 4, 7, 0, -1, 5, 6, 2};
    for (int point = 0; point < 9; ++point)
    {
        if (!((bits >> point) & 1))
            continue;
        if (kBit[point] < 0)
            block[secondary] |= 1;
        else
            block[primary] |= static_cast<uint8_t>(1u << kBit[point]);
    }
}

std::vector<uint16_t> ArrayWith(size_t size, size_t index, uint64_t value)
{
    std::vector<uint16_t> values(size, 0);
    values[index] = static_cast<uint16_t>(value);
    return values;
}

}  // namespace

void SetInFocusPoints(ExifFields& f, uint64_t bits)
{
    std::string lower = f.model;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Family family = FamilyOf(lower);
    const size_t kLongBlock = 1100;  // the readers want more than 1000 bytes
    const size_t kShortBlock = 600;  // the 1D bodies more than 500

    if (HasAfterStart(lower, "eos-1d"))
    {
        std::vector<uint8_t> mask(8);
        for (int i = 0; i < 8; ++i)
            mask[i] = static_cast<uint8_t>(bits >> (8 * i));
        if (lower == "canon eos-1d mark iii" || lower == "canon eos-1ds mark iii" || lower == "canon eos-1d mark iv")
        {
            f.cameraInfo.assign(kShortBlock, 0);
            std::copy(mask.begin(), mask.end(), f.cameraInfo.begin() + (lower == "canon eos-1d mark iv" ? 0x20 : 0x1F));
        }
        else
            f.afPointMask = mask;
    }
    else if (Has(lower, "eos d30") || Has(lower, "eos d60"))
        f.shotInfo = ArrayWith(15, 14, bits);
    else if (lower == "canon eos 7d")
    {
        f.cameraInfo.assign(kLongBlock, 0);
        f.cameraInfo[0x20] = static_cast<uint8_t>(bits);
        f.cameraInfo[0x21] = static_cast<uint8_t>(bits >> 8);
        f.cameraInfo[0x22] = static_cast<uint8_t>(bits >> 16);
    }
    else if (family == Family::D450 || lower == "canon eos 40d")
    {
        f.cameraInfo.assign(kLongBlock, 0);
        PutNinePointBytes(f.cameraInfo, 0x20, 0x1F, bits);
    }
    else if (family == Family::D500 || lower == "canon eos 50d" || lower == "canon eos 5d mark ii")
    {
        f.cameraInfo.assign(kLongBlock, 0);
        PutNinePointBytes(f.cameraInfo, 0x21, 0x20, bits);
    }
    else if (family == Family::D1000)
    {
        f.cameraInfo.assign(kLongBlock, 0);
        f.cameraInfo[0x20] = static_cast<uint8_t>(bits);
    }
    else if (HasAfterStart(lower, "eos 20d") || HasAfterStart(lower, "eos 30d") || family == Family::D400)
        f.afInfo = ArrayWith(27, 26, bits);
    else if (family == Family::D550)
    {
        // No maker-note entry of this body is read for its AF points.
    }
    else if (HasAfterStart(lower, "eos 5d"))
        f.afInfo = ArrayWith(39, 38, bits);
    else
        f.afInfo = ArrayWith(24, 22, bits);
}

}  // namespace FileBuilder
