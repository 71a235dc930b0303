#include "camera/PictureSaving.h"

#include "camera/DownloadFolder.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Names tried in one fallback folder before it counts as refusing.
constexpr int kMaxNumberedNames = 1000;

wxString ErrorText(int error)
{
    return wxString::FromUTF8(std::strerror(error));
}

// The name in the fallback folder: the same, or numbered before the extension.
wxString NumberedName(const wxString& name, int number)
{
    if (number == 0)
        return name;
    const wxString suffix = wxString::Format("_%d", number);
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND || dot == 0)
        return name + suffix;
    return name.Left(size_t(dot)) + suffix + name.Mid(size_t(dot));
}

// Writes into folder under a free form of name; the path, or empty.
wxString WriteIntoFolder(wxString folder, const wxString& name, const unsigned char* bytes, size_t length)
{
    while (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    if (!CreateDir(folder))
        return wxString();
    for (int number = 0; number < kMaxNumberedNames; ++number)
    {
        const wxString path = folder + "/" + NumberedName(name, number);
        const int error = WriteNewFile(path, bytes, length);
        if (error == 0)
            return path;
        if (error != EEXIST)
            return wxString();
    }
    return wxString();
}

}  // namespace

int WriteNewFile(const wxString& path, const unsigned char* bytes, size_t length)
{
    if (path.empty())
        return ENOENT;
    const wxCharBuffer name = path.fn_str();
    // Never replaces a file: the naming chose a free name, and a file that
    // appeared meanwhile is someone else's picture.
    int fd = ::open(name.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    size_t done = 0;
    while (done < length)
    {
        ssize_t n = ::write(fd, bytes + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(name.data());  // a truncated picture is no picture
    return error;
}

wxArrayString UnsavedPictureFolders(const wxString& home)
{
    wxArrayString folders;
    folders.Add((home.empty() ? wxGetHomeDir() : home) + "/Varlen-unsaved");
    folders.Add(wxFileName::GetTempDir());
    return folders;
}

SavedPicture SavePicture(const wxString& path, const unsigned char* bytes, size_t length,
                         const wxArrayString& fallbackFolders)
{
    SavedPicture saved;
    const int error = WriteNewFile(path, bytes, length);
    if (error == 0)
    {
        saved.path = path;
        return saved;
    }
    saved.refused = path;
    saved.reason = ErrorText(error);
    const wxString name = path.AfterLast('/');
    for (const wxString& folder : fallbackFolders)
    {
        saved.path = WriteIntoFolder(folder, name.empty() ? wxString("picture") : name, bytes, length);
        if (!saved.path.empty())
            break;
    }
    return saved;
}
