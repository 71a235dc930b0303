#pragma once
// Typed access to the preferences file. The file may have been edited by
// hand or damaged, so every value read is checked: a missing or unreadable
// value gives the default, numbers are kept within the range the setting can
// have, and a colour or font replaces the default only when it parses.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <climits>

class wxConfigBase;

class PreferenceReader
{
public:
    explicit PreferenceReader(wxConfigBase& config) : m_config(config) {}

    // Any integer other than 0 is true.
    bool ReadBool(const wxString& key, bool defaultValue) const;
    // Clamped into min..max (the default too).
    int ReadInt(const wxString& key, int defaultValue, int min = INT_MIN, int max = INT_MAX) const;
    // 0 stays 0, any other integer becomes 1: for settings where every
    // non-zero value means the same thing.
    int ReadZeroOrOne(const wxString& key, int defaultValue) const;
    // A window dimension: -1 (let the library choose) or 1..max; any other
    // non-positive value becomes -1.
    int ReadWindowSize(const wxString& key, int defaultValue, int max) const;
    wxString ReadText(const wxString& key, const wxString& defaultValue) const;
    // "#RRGGBB" or any colour text the library knows.
    wxColour ReadColour(const wxString& key, const wxColour& defaultValue) const;
    // A native font description with a positive point size. Needs the GUI.
    wxFont ReadFont(const wxString& key, const wxFont& defaultValue) const;

    static int Clamp(long value, int min, int max);
    // False for empty text and for descriptions without a usable size
    // (GTK turns any text into some font, so parsing alone proves nothing).
    static bool ParseFont(const wxString& description, wxFont& font);

private:
    wxConfigBase& m_config;
};

class PreferenceWriter
{
public:
    explicit PreferenceWriter(wxConfigBase& config) : m_config(config) {}

    void WriteBool(const wxString& key, bool value);         // 0 or 1
    void WriteInt(const wxString& key, int value);
    void WriteText(const wxString& key, const wxString& value);
    void WriteColour(const wxString& key, const wxColour& value);  // "#RRGGBB"
    void WriteFont(const wxString& key, const wxFont& value);      // native description

private:
    wxConfigBase& m_config;
};
