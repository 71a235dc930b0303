#pragma once
// The maker's web addresses the Help menu and the about box open, and the
// about page itself.

#include <wx/string.h>

// The maker's web site; every other address is built on it.
extern const char* const kMakerWebSite;

// The build date as the compiler writes __DATE__ ("Mar  5 2010") with every
// blank removed ("Mar52010").
wxString BuildDateText(const char* compilerDate);

// The update-check page for a build of that date.
wxString UpdateCheckAddress(const wxString& buildDate);

// The about box's page: product line, version line, the maker's paragraph
// with its one link.
wxString AboutPage();
