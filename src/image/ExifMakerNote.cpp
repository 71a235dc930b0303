// Canon maker-note values: firmware, owner, serial number, image counter and
// the in-focus AF points, whose place depends on the camera model.

#include "image/Exif.h"
#include "image/ExifText.h"

#include <cstring>
#include <string>

namespace {

bool Contains(const std::string& lowerModel, const char* text)
{
    return lowerModel.find(text) != std::string::npos;
}

// The text occurs, and not at the very start (a maker's name comes first).
bool ContainsAfterStart(const std::string& lowerModel, const char* text)
{
    const size_t at = lowerModel.find(text);
    return at != std::string::npos && at > 0;
}

// The 9-point bodies keep their in-focus points in two camera-info bytes,
// primary P and secondary S, in an order of their own.
uint32_t NinePointMask(unsigned char p, unsigned char s)
{
    static const int kPrimaryBitOfPoint[9] = {1, 3, 4, 7, 0, -1, 5, 6, 2};
    uint32_t mask = 0;
    for (int point = 0; point < 9; ++point)
    {
        const int bit = kPrimaryBitOfPoint[point];
        const bool set = bit < 0 ? (s & 1) != 0 : ((p >> bit) & 1) != 0;
        if (set)
            mask |= 1u << point;
    }
    return mask;
}

}  // namespace

void Exif::CanonMakerNoteTag(int tag, const wxString& text)
{
    if (tag == 0x07)
    {
        if (!m_firmware.empty())
            return;
        m_firmware = text;
        while (!m_firmware.empty() && !(m_firmware.Last() >= '0' && m_firmware.Last() <= '9'))
            m_firmware.RemoveLast();
    }
    else if (tag == 0x09)
        m_owner = text;
}

void Exif::CanonMakerNoteTag(int tag, uint32_t value)
{
    if (tag != 0x0C)
        return;
    const std::string& model = m_lowerModel;
    if (model == "canon eos d30")
        m_serialNumber = FormatNumber("%04x%05u", value >> 16, value & 0xFFFF);
    else if (model == "canon eos-1d" || model == "canon eos-1ds")
        m_serialNumber = FormatNumber("%06u", value);
    else
        m_serialNumber = FormatNumber("%010u", value);
}

// Only the first min(count, 64) values are present; every index read here
// is below that and checked against count.
void Exif::CanonMakerNoteTag(int tag, const unsigned short* values, uint32_t count)
{
    const std::string& model = m_lowerModel;
    if (tag == 0x12)
    {
        const bool nineWithElement26 =
            ContainsAfterStart(model, "eos 20d") || ContainsAfterStart(model, "eos 30d") ||
            ContainsAfterStart(model, "eos 40d") || ContainsAfterStart(model, "eos 50d") ||
            Contains(model, "eos 400d") || Contains(model, "eos kiss digital x") ||
            Contains(model, "eos digital rebel xti");
        if (nineWithElement26 && count >= 27)
            m_afPoints2 = values[26];
        else if (ContainsAfterStart(model, "eos 5d") && count >= 39)
            m_afPoints3 = values[38];
        else if (count >= 24)
            m_afPoints1 = values[22];
    }
    else if (tag == 0x93)
    {
        if (count >= 4 && ContainsAfterStart(model, "1d"))
            m_imageCounter = uint32_t(values[1]) * 65536 + values[2];
    }
    else if (tag == 0x04)
    {
        if (count >= 15)
            m_afPoints4 = values[14];
    }
}

void Exif::CanonMakerNoteTag(int tag, const unsigned char* bytes, uint32_t count)
{
    if (tag != 0x0D)
        return;
    const std::string& model = m_lowerModel;
    const bool is450D = Contains(model, "eos 450d") || Contains(model, "eos kiss digital x2") ||
                        Contains(model, "eos digital rebel xsi");
    const bool is500D = Contains(model, "eos 500d") || Contains(model, " x3") || Contains(model, " t1i");
    // "eos digital rebel xsi" also holds "eos digital rebel xs".
    const bool is1000D = !is450D && (Contains(model, "eos 1000d") || Contains(model, "eos kiss digital f") ||
                                     Contains(model, "eos digital rebel xs"));

    if ((is450D || model == "canon eos 40d") && count > 1000)
        m_afPoints2 = NinePointMask(bytes[0x20], bytes[0x1F]);
    else if (is500D && count > 1000)
        m_afPoints2 = NinePointMask(bytes[0x21], bytes[0x20]);
    else if (is1000D && count > 1000)
        m_afPoints1 = bytes[0x20];
    else if (model == "canon eos 7d" && count > 1000)
        m_afPoints2 = bytes[0x20] + bytes[0x21] * 256u + bytes[0x22] * 65536u;
    else if ((model == "canon eos 50d" || model == "canon eos 5d mark ii") && count > 1000)
        m_afPoints2 = NinePointMask(bytes[0x21], bytes[0x20]);
    else if ((model == "canon eos-1d mark iii" || model == "canon eos-1ds mark iii") && count > 500)
        std::memcpy(m_afPointMask, bytes + 0x1F, 8);
    else if (model == "canon eos-1d mark iv" && count > 500)
        std::memcpy(m_afPointMask, bytes + 0x20, 8);
}
