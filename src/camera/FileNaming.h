#pragma once
// The full path of each downloaded picture: the dated download folder, the
// file-name template with its tokens replaced, then either a four-digit
// number or, in camera-name mode, the camera's own file name. An existing
// file is never replaced.

#include "camera/NamingSettings.h"

#include <wx/string.h>

#include <mutex>

class Exif;

// The kind of file being named; the values match CCamera::ImageType.
enum class NamedImage
{
    Raw = 0,         // a .CR2 file
    Jpeg = 1,
    PairedJpeg = 2,  // JPEG half of a RAW+JPEG pair, RAW named just before
    PairedRaw = 3    // RAW half of a pair, JPEG named just before
};

// The kind of a downloaded camera file, from its name and the name of the
// file downloaded before it. RAW when the name ends in "CR2" (any case).
// Paired only when the first 8 characters match and one of the two is RAW
// and the other is not: two JPEGs never share a number.
NamedImage ClassifyDownload(const wxString& cameraFilename, const wxString& lastCameraFilename);

// The file-name template: the prefix setting, preceded by the comment when
// asked (trailing blanks gone, path characters made "_", a double quote made
// "'", runs of "_" collapsed, at most 200 characters).
wxString FilenamePrefix(const wxString& filenamePrefix, bool prefixWithComment,
                        const wxString& comment);
wxString FilenamePrefix(const NamingSettings& settings);

// Letter of a bracketing shot: 1 "a", 2 "b", ... 26 and later "z".
wxString BracketLetter(int shot);

// Names downloads and keeps the numbering state between them. One instance
// serves the camera's downloads (DownloadFileNamer); tests make their own.
class FileNamer
{
public:
    // The full path for the file, its folder created. exif null: no token
    // is replaced. cameraFilename is the camera's name without extension
    // (IMG_1234). The download date comes from the whole-second clock.
    wxString GetFilename(const NamingSettings& settings, NamedImage type, const Exif* exif,
                         const wxString& cameraFilename);

    // Forget the numbering state (a new run).
    void Reset();

    int SeqNumber() const;

private:
    wxString NumberedName(const NamingSettings& settings, NamedImage type, const wxString& folder,
                          const wxString& nameTemplate, const wxString& extension, long seq);

    mutable std::mutex m_mutex;  // downloads arrive one at a time; this keeps it so
    int m_seqNumber = 0;         // last number given out in m_lastSaveDir
    wxString m_lastSaveDir;      // substituted folder of the previous call, with its "/"
    wxString m_autobracketFilename;  // stem of the current series' first shot
};

FileNamer& DownloadFileNamer();
