/*
 * Turns a fixed-size byte field into a wxString, one byte at a time.
 */
#include "camera/AsciiText.h"

wxString AsciiText(const char* field, size_t capacity)
{
    wxString text;
    for (size_t i = 0; i < capacity && field[i] != '\0'; ++i)
    {
        // Where char is signed, 0xE9 would be negative and pass the test below as ASCII.
        unsigned char byte = static_cast<unsigned char>(field[i]);
        text += byte < 0x80 ? wxUniChar(byte) : wxUniChar('?');
    }
    return text;
}
