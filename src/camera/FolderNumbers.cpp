#include "camera/FolderNumbers.h"

#include <wx/dir.h>
#include <wx/log.h>

#include <algorithm>

long NumberOfRest(const wxString& rest)
{
    wxString digits = rest;
    if (!digits.empty() && digits.Last() >= 'a' && digits.Last() <= 'z')
        digits.RemoveLast();
    if (digits.empty() || digits.length() > 9)
        return 0;
    long number = 0;
    for (wxUniChar c : digits)
    {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + static_cast<long>(c.GetValue() - '0');
    }
    return number;
}

FolderNumbers ScanFolderNumbers(const wxString& folder, const wxString& prefix)
{
    FolderNumbers numbers;
    if (!wxDir::Exists(folder))
        return numbers;
    wxLogNull quiet;  // an unreadable folder simply has no numbers
    wxDir dir(folder);
    if (!dir.IsOpened())
        return numbers;

    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
    {
        long* highest = nullptr;
        if (name.EndsWith(".JPG"))
            highest = &numbers.maxJpg;
        else if (name.EndsWith(".CR2"))
            highest = &numbers.maxCr2;
        else
            continue;
        wxString stem = name.Left(name.length() - 4);
        if (!prefix.empty())
        {
            if (!stem.StartsWith(prefix))
                continue;
            stem = stem.Mid(prefix.length());
        }
        *highest = std::max(*highest, NumberOfRest(stem));
    }
    return numbers;
}
