/*
 * Chooses a free path for each download and creates its folder, but not the file. GetFilename
 * substitutes tokens in folder and template, then either uses the camera's name or hands over to
 * NumberedName, which combines the numbers found on disk with those remembered from earlier calls.
 * That memory lives in the FileNamer, under its mutex.
 */
#include "camera/FileNaming.h"

#include "camera/Clock.h"
#include "camera/DownloadFolder.h"
#include "camera/FolderNumbers.h"
#include "camera/NameSafety.h"
#include "camera/NamingTokens.h"
#include "camera/StringMap.h"

#include <algorithm>

namespace {

// Room kept in a file name for the number, a letter and ".JPG".
const size_t kNumberBytes = 16;
const size_t kMaxCommentPrefix = 200;

bool IsRawName(const wxString& name)
{
    return name.length() >= 3 && name.Right(3).Upper() == "CR2";
}

bool IsJpegKind(NamedImage type)
{
    return type == NamedImage::Jpeg || type == NamedImage::PairedJpeg;
}

bool IsPaired(NamedImage type)
{
    return type == NamedImage::PairedJpeg || type == NamedImage::PairedRaw;
}

wxString FolderOf(const wxString& path)
{
    return path.BeforeLast('/');
}

}  // namespace

NamedImage ClassifyDownload(const wxString& cameraFilename, const wxString& lastCameraFilename)
{
    const bool raw = IsRawName(cameraFilename);
    // IMG_1234.JPG straight after IMG_1234.CR2 is PairedJpeg; a second IMG_1234.JPG after a JPEG
    // is a plain Jpeg.
    const bool paired = !lastCameraFilename.empty() &&
                        cameraFilename.Left(8) == lastCameraFilename.Left(8) &&
                        raw != IsRawName(lastCameraFilename);
    if (raw)
        return paired ? NamedImage::PairedRaw : NamedImage::Raw;
    return paired ? NamedImage::PairedJpeg : NamedImage::Jpeg;
}

wxString FilenamePrefix(const wxString& filenamePrefix, bool prefixWithComment, const wxString& comment)
{
    if (!prefixWithComment)
        return filenamePrefix;

    wxString text = comment;
    text.Trim(true);
    wxString cleaned;
    cleaned.reserve(text.length());
    for (wxUniChar c : text)
    {
        if (c == '"')
            cleaned += '\'';
        else if (IsUnsafeNameChar(c))
            cleaned += '_';  // line breaks too: they have no place in a file name
        else
            cleaned += c;
    }
    // One pass only halves a long run, so it repeats until nothing is found: "____", "__", "_".
    while (cleaned.Replace("__", "_") > 0)
    {
    }
    // The limit counts characters and applies to the comment alone; the prefix setting follows
    // uncut.
    return cleaned.Left(kMaxCommentPrefix) + filenamePrefix;
}

wxString FilenamePrefix(const NamingSettings& settings)
{
    return FilenamePrefix(settings.filenamePrefix, settings.prefixWithComment, settings.comment);
}

wxString BracketLetter(int shot)
{
    if (shot < 1)
        return wxString();
    return wxString(wxUniChar('a' + std::min(shot, 26) - 1));
}

FileNamer& DownloadFileNamer()
{
    // Built on the first call and shared by all later callers, so the numbering carries on between
    // downloads.
    static FileNamer namer;
    return namer;
}

void FileNamer::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seqNumber = 0;
    m_lastSaveDir.clear();
    m_autobracketFilename.clear();
}

int FileNamer::SeqNumber() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seqNumber;
}

wxString FileNamer::GetFilename(const NamingSettings& settings, NamedImage type, const Exif* exif,
                                const wxString& cameraFilename)
{
    // Held until the name is chosen, so two downloads cannot work from the same remembered number.
    std::lock_guard<std::mutex> lock(m_mutex);

    wxString folder = DownloadDirectory(settings.directory, settings.dateFolderYear,
                                        settings.dateFolderMonth, settings.dateFolderDay,
                                        settings.flattenDate, Clock::Now(), settings.homeFolder);
    const wxString typedFolder = folder;
    const wxString freshTemplate = FilenamePrefix(settings);
    wxString nameTemplate = freshTemplate;
    const wxString safeCameraName = SafeNameText(cameraFilename);

    if (exif)
    {
        MyStringMap tags;
        GetNamingTags(*exif, settings.comment, tags);
        tags["{cameraFilename}"] = cameraFilename;
        // Must follow the last tag added and precede the substitutions, so that the camera's name
        // is treated like the other values.
        MakeTagValuesSafe(tags);
        DoSubstitutions(tags, folder);
        DoSubstitutions(tags, nameTemplate);
        folder = CleanSubstitutedPath(typedFolder, folder);
    }

    // A new folder, such as the next day's, forgets the last number. Without sequential numbering
    // it is forgotten on each call, leaving the files on disk to decide.
    if (folder != m_lastSaveDir || !settings.sequentialFileNumbering)
        m_seqNumber = 0;
    m_lastSaveDir = folder;
    const long seq = m_seqNumber;

    while (folder.EndsWith("/"))
        folder.RemoveLast();

    const wxString extension = IsJpegKind(type) ? ".JPG" : ".CR2";
    wxString name;
    // Asks the template as it was before substitution, since the token may already have been
    // replaced in nameTemplate. Without Exif the replacement happens here.
    if (freshTemplate.Contains("{cameraFilename}"))
    {
        nameTemplate.Replace("{cameraFilename}", safeCameraName);
        wxString relative = SafeRelativePath(nameTemplate);
        if (relative.empty() || relative.EndsWith("/"))
            relative += "_";  // never a bare extension, which would be a hidden file
        relative = FitRelativePath(relative, Utf8Length(extension));
        name = folder + "/" + relative + extension;
        // If the name is taken, the fallback is the camera's name directly in the folder, without
        // the rest of the template: IMG_1234_1.JPG, then IMG_1234_2.JPG. The stem is cut so that
        // the ending still fits.
        for (int suffix = 1; PathExists(name); ++suffix)
        {
            const wxString ending = wxString::Format("_%d", suffix) + extension;
            name = folder + "/" + CutToUtf8Bytes(safeCameraName, kMaxNameBytes - Utf8Length(ending)) + ending;
        }
    }
    else
    {
        name = NumberedName(settings, type, folder,
                            FitRelativePath(SafeRelativePath(nameTemplate), kNumberBytes), extension, seq);
    }
    // The download folder, or the sub-folder a template with "/" names. A
    // failure shows when the file cannot be written.
    CreateDir(FolderOf(name));
    return name;
}

wxString FileNamer::NumberedName(const NamingSettings& settings, NamedImage type,
                                 const wxString& folder, const wxString& relativeTemplate,
                                 const wxString& extension, long seq)
{
    // A template holding "/" names files in a sub-folder: number them there.
    wxString subFolder;
    // "trip/day_" splits into sub-folder "trip/" and prefix "day_".
    wxString prefix = relativeTemplate;
    if (relativeTemplate.Contains("/"))
    {
        subFolder = relativeTemplate.BeforeLast('/') + "/";
        prefix = relativeTemplate.AfterLast('/');
    }
    const wxString fileFolder = folder + "/" + subFolder;
    const FolderNumbers numbers = ScanFolderNumbers(fileFolder, prefix);

    const bool lettered = settings.autoBracket && settings.autoBracketShot > 0 &&
                          settings.appendLetterDuringAEB;
    const wxString letter = lettered ? BracketLetter(settings.autoBracketShot) : wxString();
    // Pads to four digits but does not cut: 7 gives "0007", 12345 stays "12345".
    auto stemOf = [&prefix](long n) { return prefix + wxString::Format("%04ld", n); };
    auto nameOf = [&](const wxString& stem) { return fileFolder + stem + letter + extension; };

    long n = 0;
    // The second half takes the highest number of the other kind: with 0012.CR2 on disk, its JPEG
    // becomes 0012.JPG. This needs the first half to be in the folder already.
    if (IsPaired(type))
        n = type == NamedImage::PairedJpeg ? numbers.maxCr2 : numbers.maxJpg;
    // A pair whose other half is not in this folder (the day changed between
    // the two) is numbered like a single file.
    const bool paired = IsPaired(type) && n > 0;
    // seq covers numbers given out whose files are not on disk yet: highest JPEG 12, highest RAW 9
    // and seq 14 give 15.
    if (!paired)
        n = std::max({numbers.maxJpg, numbers.maxCr2, seq}) + 1;

    // Later shots of a bracketing series share the first shot's number.
    if (lettered && settings.autoBracketShot > 1 && !m_autobracketFilename.empty())
    {
        // The stored stem already holds prefix and number, so only this shot's letter differs:
        // "0012" becomes "0012b.JPG" for shot 2.
        const wxString shared = nameOf(m_autobracketFilename);
        if (!PathExists(shared))
        {
            // n was one past the highest number but goes unused here, so one less is remembered:
            // after a first shot 13, n is 14 and the next single file still gets 14.
            if (!paired)
                m_seqNumber = static_cast<int>(n - 1);
            return shared;
        }
    }

    // Steps over names already taken, which can also move a paired file away from its partner's
    // number.
    while (PathExists(nameOf(stemOf(n))))
        ++n;
    // A pair's second half leaves the memory alone, as it reuses a number instead of taking a new
    // one.
    if (!paired)
        m_seqNumber = static_cast<int>(n);
    // Also reached by a later shot whose shared name was taken; the rest of the series then
    // follows this new stem.
    if (lettered)
        m_autobracketFilename = stemOf(n);
    return nameOf(stemOf(n));
}
