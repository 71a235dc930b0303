/*
 * Turns the folder setting into an absolute, optionally dated path and creates folders on disk.
 * DownloadDirectory first has ResolveDownloadBase make the base absolute, then appends the date
 * parts; this is text work that leaves the disk alone. CreateDir is a separate step for the
 * caller.
 */
#include "camera/DownloadFolder.h"

#include "camera/Clock.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <sys/stat.h>

wxString ResolveDownloadBase(const wxString& base, const wxString& home)
{
    wxString homeFolder = home.empty() ? wxGetHomeDir() : home;
    while (homeFolder.length() > 1 && homeFolder.EndsWith("/"))
        homeFolder.RemoveLast();
    // A home of "/" becomes an empty prefix, so the joins below give "/Varlen" and not "//Varlen".
    const wxString homePrefix = homeFolder == "/" ? wxString() : homeFolder;

    if (base.empty())
        return homePrefix + "/Varlen";
    if (base.StartsWith("/"))
        return base;
    if (base == "~")
        return homeFolder;
    // Mid(1) drops the "~" and keeps the slash. "~bob" matches neither test and ends up as a
    // folder of that name below home.
    if (base.StartsWith("~/"))
        return homePrefix + base.Mid(1);
    return homePrefix + "/" + base;
}

wxString DownloadDirectory(const wxString& base, bool year, bool month, bool day, bool flatten,
                           time_t now, const wxString& home)
{
    struct tm local = {};
    localtime_r(&now, &local);

    // "/a", "/a/" and "/a//" are one folder and give one text.
    wxString result = ResolveDownloadBase(base, home);
    while (result.EndsWith("/"))
        result.RemoveLast();
    result += "/";

    wxString datePart;
    if (year)
        datePart += wxString::Format("%04d/", local.tm_year + 1900);
    if (month)
        datePart += wxString::Format("%02d/", local.tm_mon + 1);
    if (day)
        datePart += wxString::Format("%02d/", local.tm_mday);
    // The last slash goes before flattening, or "2010/03/05/" would become "2010-03-05-".
    while (datePart.EndsWith("/"))
        datePart.RemoveLast();
    if (flatten)
        datePart.Replace("/", "-");

    result += datePart;
    while (result.EndsWith("/"))
        result.RemoveLast();
    return result + "/";
}

wxString DownloadDirectory(const wxString& base, bool year, bool month, bool day, bool flatten)
{
    return DownloadDirectory(base, year, month, day, flatten, Clock::Now());
}

namespace {

bool IsFolder(const wxString& path)
{
    // stat follows links, so a link to a folder counts as a folder.
    struct stat info;
    return stat(path.fn_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool PathExists(const wxString& path)
{
    struct stat info;
    return lstat(path.fn_str(), &info) == 0;
}

bool CreateDir(wxString path)
{
    if (!path.StartsWith("/"))
        return false;
    if (IsFolder(path))
        return true;
    // The name is taken by something that is not a folder, so mkdir could not succeed.
    if (PathExists(path))
        return false;

    wxString built;
    // wxTOKEN_STRTOK skips empty pieces: "/a//b/" is built as "/a", then "/a/b".
    wxStringTokenizer pieces(path, "/", wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens())
    {
        built += "/" + pieces.GetNextToken();
        if (IsFolder(built))
            continue;
        if (mkdir(built.fn_str(), 0777) != 0 && !IsFolder(built))
            return false;  // another thread may have made it meanwhile
    }
    return IsFolder(path);
}
