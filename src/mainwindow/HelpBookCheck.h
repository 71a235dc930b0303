#pragma once
// A quick look at the help book before the help viewer opens it: opening
// it for real loads the toolkit's MIME database and reads the archive over
// and over, too slow for the program's start.

#include <wx/string.h>

// True when the file is a zip archive that holds a help project (".hhp"),
// the one thing the help viewer needs to find in it.
bool HelpBookLooksOpenable(const wxString& path);
