#pragma once
// The highest picture numbers already used in a download folder, so that
// numbering continues after them.

#include <wx/string.h>

struct FolderNumbers
{
    long maxJpg = 0;  // highest number of a "<prefix><number>.JPG"
    long maxCr2 = 0;  // the same for ".CR2"
};

// Scans the plain, visible files of folder whose names end in ".JPG" or
// ".CR2" (case counts) and begin with prefix (case counts). The rest of the
// name counts when it is a number of up to 9 digits, optionally followed by
// one bracketing letter a-z ("0008b"); any other rest counts as 0.
FolderNumbers ScanFolderNumbers(const wxString& folder, const wxString& prefix);

// The number in a name's rest after the prefix, by the rule above.
long NumberOfRest(const wxString& rest);
