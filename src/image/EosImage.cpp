#include "image/EosImage.h"

#include <wx/arrimpl.cpp>
#include <wx/intl.h>

#include <cstdio>
#include <memory>
#include <new>

#include <sys/stat.h>

WX_DEFINE_OBJARRAY(CEosImageArrayBase);

CEosImage::CEosImage()
{
}

CEosImage::CEosImage(wxString, const Exif& record)
    : Exif(record)
{
}

unsigned char* CEosImage::GetJpeg(unsigned long& length)
{
    FILE* file = std::fopen(m_path.fn_str(), "rb");
    if (!file)
        return nullptr;
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, std::fclose);
    // A folder opens too on Linux; only a regular file is a picture.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    if (std::fseek(file, 0, SEEK_END) != 0)
        return nullptr;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return nullptr;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]);
    if (!bytes)
        return nullptr;
    // A file that shrank since its size was taken (or a read error) gives
    // nothing rather than a cut-off picture.
    if (std::fread(bytes.get(), 1, static_cast<size_t>(size), file) != static_cast<size_t>(size))
        return nullptr;
    length = static_cast<unsigned long>(size);
    return bytes.release();
}

wxString CEosImage::GetComment()
{
    return m_comment;
}

wxString CEosImage::Rename(wxString newPath)
{
    // Exif::Rename refuses to replace an existing file and keeps m_path on failure.
    return Exif::Rename(newPath);
}

void CEosImageArray::RemoveAt(size_t index, size_t count)
{
    const size_t entries = GetCount();
    if (index >= entries)
        return;
    if (count > entries - index)
        count = entries - index;
    CEosImageArrayBase::RemoveAt(index, count);
}
