/*
 * Walks a zip archive's entries up to the first file whose name ends in ".hhp", in any letter
 * case, without reading the contents of an entry.
 */
#include "mainwindow/HelpBookCheck.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

bool HelpBookLooksOpenable(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    // A damaged archive would log errors of its own.
    wxLogNull quiet;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    if (!zip.IsOk())
        return false;
    // GetNextEntry hands over ownership of each entry and returns null after the last.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        if (!entry->IsDir() && entry->GetName().Lower().EndsWith(".hhp"))
            return true;
    }
    return false;
}
