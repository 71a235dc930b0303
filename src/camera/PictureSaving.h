#pragma once
// Writing a downloaded picture to disk. A picture the download folder does
// not take (read-only, full, a file in place of the folder) goes to a folder
// kept for such pictures instead, so a failed write never loses it.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

// Where the picture went.
struct SavedPicture
{
    wxString path;     // the file written; empty when no folder took it
    wxString refused;  // the named path that could not be written; empty when it was
    wxString reason;   // the system's error text for the refused path
};

// Writes a file that must not exist yet. On any failure (the name taken,
// no room, a short write, an error at close) nothing is left behind and the
// result is the error number; 0 when written.
int WriteNewFile(const wxString& path, const unsigned char* bytes, size_t length);

// The folders for pictures the download folder refused, in the order tried:
// "Varlen-unsaved" in the home folder (home "" = the user's), then the
// system's temporary folder.
wxArrayString UnsavedPictureFolders(const wxString& home = wxString());

// Writes the picture under path; when that fails, under the same file name
// (numbered "_1", "_2" ... when taken) in the first of the fallback folders
// that takes it, creating the folder.
SavedPicture SavePicture(const wxString& path, const unsigned char* bytes, size_t length,
                         const wxArrayString& fallbackFolders);
