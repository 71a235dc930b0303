#pragma once
// The window rectangles in the preferences file, as the main window reads
// them at start and writes them at exit.

#include <wx/fileconf.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <ostream>

// Test failures show a rectangle's numbers.
inline void PrintTo(const wxRect& r, std::ostream* os)
{
    *os << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

inline std::ostream& operator<<(std::ostream& os, const wxRect& r)
{
    PrintTo(r, &os);
    return os;
}

// The keys of one window's rectangle, e.g. "EvfDlg" or "MainWindow".
inline wxRect StoredRect(const wxString& window)
{
    wxFileConfig file("Varlen for Mac", "", wxFileConfig::GetLocalFileName("Varlen for Mac"), "",
                      wxCONFIG_USE_LOCAL_FILE);
    return wxRect(int(file.ReadLong(window + "Xpos", -9999)), int(file.ReadLong(window + "Ypos", -9999)),
                  int(file.ReadLong(window + "Width", -9999)), int(file.ReadLong(window + "Height", -9999)));
}

inline void StoreRect(const wxString& window, const wxRect& rect)
{
    wxFileConfig file("Varlen for Mac", "", wxFileConfig::GetLocalFileName("Varlen for Mac"), "",
                      wxCONFIG_USE_LOCAL_FILE);
    file.Write(window + "Xpos", long(rect.x));
    file.Write(window + "Ypos", long(rect.y));
    file.Write(window + "Width", long(rect.width));
    file.Write(window + "Height", long(rect.height));
}
