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

// The longest folder entry name the file systems take, in bytes.
constexpr size_t kMaxNameBytes = 255;

// The path after its tokens were replaced, checked against the path before:
// a step that the replacing turned into "." or ".." becomes "_" (a later
// token can rewrite what an earlier one put in, so values made safe one by
// one are not enough), and a step the replacing changed is cut to
// kMaxNameBytes. Steps typed by the user stay as they are.
wxString CleanSubstitutedPath(const wxString& before, const wxString& after);

// Every step of a relative path cut to kMaxNameBytes, the last one so that
// reservedBytes (a number and the extension that follow it) still fit.
wxString FitRelativePath(const wxString& path, size_t reservedBytes);

// Bytes of the text in UTF-8.
size_t Utf8Length(const wxString& text);
