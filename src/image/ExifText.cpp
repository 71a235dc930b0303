#include "image/ExifText.h"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence at bytes[0] and its code point, or 0.
size_t Utf8Sequence(const unsigned char* bytes, size_t length, uint32_t& codePoint)
{
    const unsigned char lead = bytes[0];
    size_t size;
    uint32_t minimum;
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        size = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        size = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        size = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    }
    else
        return 0;
    if (size > length)
        return 0;
    for (size_t i = 1; i < size; ++i)
    {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return size;
}

}  // namespace

wxString DecodeExifText(const unsigned char* bytes, size_t length)
{
    // Camera texts are nearly always plain ASCII: one copy, no decoding.
    size_t ascii = 0;
    while (ascii < length && bytes[ascii] < 0x80)
        ++ascii;
    if (ascii == length)
        return wxString::FromAscii(reinterpret_cast<const char*>(bytes), length);

    std::wstring text;  // 32-bit wchar_t here: one element per character
    text.reserve(length);
    size_t i = 0;
    while (i < length)
    {
        uint32_t codePoint = 0;
        size_t size = Utf8Sequence(bytes + i, length - i, codePoint);
        if (size == 0)
        {
            codePoint = bytes[i];
            size = 1;
        }
        text += static_cast<wchar_t>(codePoint);
        i += size;
    }
    return wxString(text);
}

std::string EncodeExifText(const wxString& text, size_t maxBytes)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    if (bytes.size() <= maxBytes)
        return bytes;
    size_t cut = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.resize(cut);
    return bytes;
}
