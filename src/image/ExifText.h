#pragma once
// Text of EXIF strings. Cameras write ASCII; the program writes its comments
// as UTF-8; other tools leave Latin-1. Read all three without losing a byte,
// and write UTF-8 that never ends in half a character.

#include <wx/string.h>

#include <cstddef>
#include <string>

// Bytes as UTF-8, each byte that is not part of a valid UTF-8 sequence
// taken as the Latin-1 character of that code.
wxString DecodeExifText(const unsigned char* bytes, size_t length);

// The text as UTF-8, cut to at most maxBytes at a character boundary.
std::string EncodeExifText(const wxString& text, size_t maxBytes);
