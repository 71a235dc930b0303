#pragma once
// A download session for the naming tests: a temporary home folder, a fixed
// clock (5 March 2010, 14:22:01 UTC), a 5D Mark II picture record and a
// namer of its own. Download() names a camera file the way the download
// does and writes it, failing the test if that would replace a file.

#include <gtest/gtest.h>

#include "camera/Clock.h"
#include "camera/FileNaming.h"
#include "image/Exif.h"
#include "support/TempDir.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>

class NamingSession
{
public:
    static constexpr time_t kShotTime = 1267798921;  // 2010-03-05 14:22:01 UTC

    NamingSession()
    {
        m_home = wxString::FromUTF8(m_temp.Path());
        settings.homeFolder = m_home;
        exif.m_model = "Canon EOS 5D Mark II";
        exif.m_owner = "Anna";
        exif.m_serialNumber = "0123456789";
        exif.m_iso = 100;
        exif.m_time = kShotTime;
        SetClock(kShotTime);
    }
    ~NamingSession() { Clock::SetNowFunction(nullptr); }

    void SetClock(time_t now)
    {
        Clock::SetNowFunction([now] { return now; });
    }

    // Full path of a name written "~/..." relative to the session's home.
    wxString Full(const wxString& underHome) const
    {
        return underHome.StartsWith("~/") ? m_home + underHome.Mid(1) : underHome;
    }

    // "~/..." for a path below home; the path itself otherwise.
    wxString Short(const wxString& path) const
    {
        return path.StartsWith(m_home + "/") ? "~" + path.Mid(m_home.length()) : path;
    }

    // A file that is already there ("~/Varlen/2010-03-05/0001.JPG").
    void Existing(const wxString& underHome) const
    {
        const wxString path = Full(underHome);
        wxFileName::Mkdir(path.BeforeLast('/'), 0777, wxPATH_MKDIR_FULL);
        wxFile file;
        ASSERT_TRUE(file.Create(path, false)) << path;
    }

    void ExistingFolder(const wxString& underHome) const
    {
        ASSERT_TRUE(wxFileName::Mkdir(Full(underHome), 0777, wxPATH_MKDIR_FULL));
    }

    // Names the camera's file (IMG_0042.CR2) as the download does: kind from
    // the previous file, first 8 characters of the name; then writes it.
    wxString Download(const wxString& cameraFile)
    {
        const NamedImage kind = ClassifyDownload(cameraFile, m_lastCameraFile);
        m_lastCameraFile = cameraFile;
        const wxString path = namer.GetFilename(settings, kind, &exif, cameraFile.Left(8));
        wxFile file;
        if (!file.Create(path, false))
            ADD_FAILURE() << "cannot write " << path << " (exists: " << wxFileExists(path) << ")";
        return Short(path);
    }

    NamingSettings settings;
    Exif exif;
    FileNamer namer;

private:
    TempDir m_temp;
    wxString m_home;
    wxString m_lastCameraFile;
};
