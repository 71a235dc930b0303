#pragma once
// The pictures downloaded since the program started: one entry per file
// written to disk. An entry is the picture's metadata record, whose m_path
// names the file; the bytes are read again from disk whenever it is shown.

#include "image/Exif.h"

#include <wx/dynarray.h>
#include <wx/string.h>

class CEosImage : public Exif
{
public:
    CEosImage();
    // The path travels in the record; the separate name is not kept.
    CEosImage(wxString path, const Exif& record);

    // The whole file named by m_path, in a new array the caller frees with
    // delete[]; null (length untouched) when it cannot be opened or read in full.
    unsigned char* GetJpeg(unsigned long& length);
    wxString GetComment();
    // Moves the file to newPath without ever replacing an existing file:
    // "" on success (m_path follows), else "Error renaming image".
    wxString Rename(wxString newPath);
};

WX_DECLARE_OBJARRAY(CEosImage, CEosImageArrayBase);

// Owning list, oldest first: every element is a heap copy the list deletes.
class CEosImageArray : public CEosImageArrayBase
{
public:
    // An index at or past the end removes nothing; a count reaching past the
    // end removes up to the end.
    void RemoveAt(size_t index, size_t count = 1);
};
