#pragma once
// The main window's download naming settings, as one copy. The naming runs
// on the camera's event thread: it works on a snapshot the main window
// handed over, never on the window's live members.

#include <wx/string.h>

#include <mutex>

struct NamingSettings
{
    wxString directory;         // "Directory": the download folder as typed
    bool dateFolderYear = true;   // "Year"
    bool dateFolderMonth = true;  // "Month"
    bool dateFolderDay = true;    // "Day"
    bool flattenDate = true;      // "FlattenDate"
    wxString filenamePrefix;    // "FilenamePrefix": the file-name template
    bool prefixWithComment = false;  // "PrefixWithComment"
    wxString comment;           // the image comment the user typed
    bool sequentialFileNumbering = true;  // the global switch of the same name
    bool autoBracket = false;             // "AutoBracket"
    bool appendLetterDuringAEB = false;   // "AppendLetterDuringAEB"
    int autoBracketShot = -1;   // shot of the running series, 1..N; -1 = none
    wxString homeFolder;        // "" = the user's home folder
};

// The hand-over point between the GUI thread (Set, whenever a setting, the
// comment or the bracketing shot changes) and the camera's thread (Get).
class NamingSettingsHolder
{
public:
    void Set(const NamingSettings& settings);
    NamingSettings Get() const;

private:
    mutable std::mutex m_mutex;
    NamingSettings m_settings;
};

// The snapshot the camera's downloads are named with: the main window sets
// it, the camera layer reads it.
NamingSettingsHolder& DownloadNamingSettings();
