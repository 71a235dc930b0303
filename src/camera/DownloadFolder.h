#pragma once
// Where downloaded pictures go: the user's download folder, made absolute,
// with the optional dated sub-folders for the day of the download.

#include <wx/string.h>

#include <ctime>

// The download folder as typed, made absolute: empty gives home + "/Varlen",
// "~" and "~/x" start at the home folder, any other relative text is taken
// below the home folder (never below the root). home "" = the user's home.
wxString ResolveDownloadBase(const wxString& base, const wxString& home = wxString());

// The folder for the day of `now` (local time) under the resolved base,
// always ending in exactly one "/": year, month and day as enabled, nested
// ("2010/03/05") or flattened ("2010-03-05"). Creates nothing.
wxString DownloadDirectory(const wxString& base, bool year, bool month, bool day, bool flatten,
                           time_t now, const wxString& home = wxString());

// The same for the whole-second clock's today.
wxString DownloadDirectory(const wxString& base, bool year, bool month, bool day, bool flatten);

// Creates the absolute folder path with every missing parent (mode 0777
// before the umask). True when it exists as a folder afterwards; false when
// a file stands in the way, a creation fails or the path is relative.
bool CreateDir(wxString path);

// True when anything (file, folder, link, even a dangling one) has this name.
bool PathExists(const wxString& path);
