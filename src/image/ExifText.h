#pragma once
// Text of EXIF strings. Cameras write ASCII; the program writes its comments
// as UTF-8; other tools leave Latin-1. Read all three without losing a byte,
// and write UTF-8 that never ends in half a character.

#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

// Bytes as UTF-8, each byte that is not part of a valid UTF-8 sequence
// taken as the Latin-1 character of that code.
wxString DecodeExifText(const unsigned char* bytes, size_t length);

// The text as UTF-8, cut to at most maxBytes at a character boundary.
std::string EncodeExifText(const wxString& text, size_t maxBytes);

// Numbers as text: printf's forms in the C locale, made in bytes.
template <typename... Args>
wxString FormatNumber(const char* format, Args... args)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, args...);
    if (length < 0)
        return wxString();
    return wxString::FromAscii(text, std::min<size_t>(size_t(length), sizeof text - 1));
}
