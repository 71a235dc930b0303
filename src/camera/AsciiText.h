#pragma once
// Texts the camera hands over in fixed-size ASCII fields.

#include <wx/string.h>

#include <cstddef>

// The text up to the first NUL, never past `capacity` bytes. A byte outside
// ASCII (the camera's own or a corrupt field) becomes '?'.
wxString AsciiText(const char* field, size_t capacity);
