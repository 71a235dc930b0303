#include "camera/FolderNumbers.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>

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

namespace {

// NumberOfRest on the bytes of a name: a character outside ASCII is no digit
// and no letter there either.
long NumberOfRestBytes(const char* rest, size_t length)
{
    if (length > 0 && rest[length - 1] >= 'a' && rest[length - 1] <= 'z')
        --length;
    if (length == 0 || length > 9)
        return 0;
    long number = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (rest[i] < '0' || rest[i] > '9')
            return 0;
        number = number * 10 + (rest[i] - '0');
    }
    return number;
}

bool EndsWith(const char* name, size_t length, const char* ending)
{
    const size_t size = std::strlen(ending);
    return length >= size && std::memcmp(name + length - size, ending, size) == 0;
}

// Everything but a folder counts as a file; a link counts as what it points
// to. The listing's entry type answers without a stat, except for links and
// file systems that do not give it.
bool IsFileEntry(const std::string& folder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return false;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return true;
    struct stat info;
    return stat((folder + "/" + entry.d_name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

FolderNumbers ScanFolderNumbers(const wxString& folder, const wxString& prefix)
{
    // One pass over the listing in the file system's own bytes: no stat per
    // entry, no strings per name.
    FolderNumbers numbers;
    const wxCharBuffer folderBytes = folder.fn_str();
    const wxCharBuffer prefixBytes = prefix.fn_str();
    // A prefix with characters file names cannot hold matches nothing.
    if (folderBytes.length() == 0 || (!prefix.empty() && prefixBytes.length() == 0))
        return numbers;
    const std::string path(folderBytes.data(), folderBytes.length());
    const size_t prefixLength = prefixBytes.length();

    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
    if (!dir)
        return numbers;  // an unreadable folder simply has no numbers
    while (const dirent* entry = readdir(dir.get()))
    {
        const char* name = entry->d_name;
        if (name[0] == '.')
            continue;  // hidden, and the folder itself and its parent
        const size_t length = std::strlen(name);
        long* highest = nullptr;
        if (EndsWith(name, length, ".JPG"))
            highest = &numbers.maxJpg;
        else if (EndsWith(name, length, ".CR2"))
            highest = &numbers.maxCr2;
        else
            continue;
        const size_t stem = length - 4;
        if (stem < prefixLength || std::memcmp(name, prefixBytes.data(), prefixLength) != 0)
            continue;
        const long number = NumberOfRestBytes(name + prefixLength, stem - prefixLength);
        if (number > *highest && IsFileEntry(path, *entry))
            *highest = number;
    }
    return numbers;
}
