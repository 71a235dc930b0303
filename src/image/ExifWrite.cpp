// The in-place writers (comment, orientation), the file rename and the
// exposure summary.

#include "image/Exif.h"

#include "image/ExifText.h"

#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kCommentArea = 256;   // after the 8-byte character code
constexpr uint32_t kCommentCount = 264;

}  // namespace

bool Exif::findEditTarget(const unsigned char* data, unsigned long length, uint32_t entryOffset, int tag, int type,
                          uint32_t count, EditTarget& target) const
{
    if (!data || entryOffset == 0)
        return false;
    // Stay inside the EXIF block the entry was found in.
    target.block = std::min<uint64_t>(uint64_t(m_tiffOffset) + m_tiffLength, length);
    target.position = uint64_t(m_tiffOffset) + entryOffset;
    target.entry = readEntry(data, target.position, target.block);
    return target.entry.tag == tag && target.entry.type == type && target.entry.count == count;
}

void Exif::SetComment(wxString comment, unsigned char* data, unsigned long length)
{
    try
    {
        EditTarget target;
        if (!findEditTarget(data, length, m_commentEntry, 0x9286, 7, kCommentCount, target))
            return;
        const uint64_t text = uint64_t(m_tiffOffset) + target.entry.field + 8;
        if (text + kCommentArea > target.block)
            return;
        // UTF-8, whatever the locale: a failed conversion would wipe the comment.
        const std::string bytes = EncodeExifText(comment, kCommentArea - 1);
        unsigned char area[kCommentArea] = {};
        std::memcpy(area, bytes.data(), bytes.size());
        std::memcpy(data + text, area, kCommentArea);
    }
    catch (...)
    {
    }
}

void Exif::SetOrientation(int rotation, unsigned char* data, unsigned long length)
{
    try
    {
        EditTarget target;
        if (!findEditTarget(data, length, m_orientationEntry, 0x0112, 3, 1, target))
            return;
        uint32_t value = 1;
        if (rotation == 180)
            value = 3;
        else if (rotation == 270)
            value = 8;
        else if (rotation == 90)
            value = 6;
        // A SHORT sits in the first two bytes of the field, whatever the order.
        writeLong(data, target.position + 8, target.block, m_littleEndian ? value : value << 16);
        m_rotation = rotation;
    }
    catch (...)
    {
    }
}

namespace {

// Moves a file without ever replacing one: atomically where the file system
// can, else by a hard link (which fails on an existing name) and unlink.
bool RenameNoReplace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (link(from, to) != 0)
        return false;
    if (unlink(from) != 0)
    {
        unlink(to);
        return false;
    }
    return true;
}

}  // namespace

wxString Exif::Rename(wxString newPath)
{
    if (m_path.empty() || newPath.empty() || !RenameNoReplace(m_path.fn_str(), newPath.fn_str()))
        return _("Error renaming image");
    m_path = newPath;
    return wxString();
}

wxString Exif::GetExposureSummary() const
{
    wxString summary = m_exposureTime + _("sec @ F") + m_fNumber;
    if (m_iso != 0)
        summary += wxString::Format(_(", ISO %d"), m_iso);
    if (!m_comment.empty())
    {
        wxString comment = m_comment;
        comment.Replace("\n", "\\n");
        comment.Replace("\r", "\\r");
        summary += _(" '") + comment + _("'");
    }
    return summary;
}
