#pragma once
// Text from the camera (model, owner, serial, its file name) and from the
// user (the comment) ends up in paths. These keep such text to one plain
// folder-entry name, so a value can neither leave the download folder nor
// make a name the file system refuses.

#include <wx/string.h>

class MyStringMap;

// True for "/ \ : * ? < > | \"", NUL and the control characters: none of
// them belongs in a file name.
bool IsUnsafeNameChar(wxUniChar c);

// Every unsafe character becomes "_"; a text that is exactly "." or ".."
// becomes "_". Other characters (UTF-8 text) stay.
wxString SafeNameText(const wxString& text);

// SafeNameText for every value of the map.
void MakeTagValuesSafe(MyStringMap& tags);

// A relative file path built from a template: every "." or ".." folder
// component becomes "_" and empty components are dropped, so the result
// always stays below the folder it is appended to. A trailing "/" stays.
wxString SafeRelativePath(const wxString& path);

// Cuts text at a character boundary so that its UTF-8 form has at most
// maxBytes bytes (file names are limited in bytes, not characters).
wxString CutToUtf8Bytes(const wxString& text, size_t maxBytes);
