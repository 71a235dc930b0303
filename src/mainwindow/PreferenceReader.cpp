/*
 * Reads and writes typed values through a wxConfigBase. Numbers and flags are read as long and
 * narrowed only after they are clamped or compared with 0; colours and fonts are stored as text
 * and parsed back, and the default takes over when parsing fails. The writers do not check ranges,
 * so limits take effect on reading.
 */
#include "mainwindow/PreferenceReader.h"

#include <wx/confbase.h>
#include <wx/fontutil.h>

#include <algorithm>

// Compares as long before narrowing: where long has 64 bits, 5000000000 with a max of 20 gives 20
// instead of a wrapped value. min must not exceed max.
int PreferenceReader::Clamp(long value, int min, int max)
{
    return int(std::clamp<long>(value, min, max));
}

bool PreferenceReader::ReadBool(const wxString& key, bool defaultValue) const
{
    long value = 0;
    // Read as a long: the int overload asserts on values beyond 32 bits.
    m_config.Read(key, &value, defaultValue ? 1L : 0L);
    return value != 0;
}

int PreferenceReader::ReadInt(const wxString& key, int defaultValue, int min, int max) const
{
    long value = 0;
    m_config.Read(key, &value, long(defaultValue));
    return Clamp(value, min, max);
}

int PreferenceReader::ReadZeroOrOne(const wxString& key, int defaultValue) const
{
    long value = 0;
    m_config.Read(key, &value, long(defaultValue));
    return value != 0 ? 1 : 0;
}

int PreferenceReader::ReadWindowSize(const wxString& key, int defaultValue, int max) const
{
    long value = 0;
    m_config.Read(key, &value, long(defaultValue));
    // The default passes through here as well, so a default of 0 also ends up as -1.
    if (value <= 0)
        return -1;
    return Clamp(value, 1, max);
}

wxString PreferenceReader::ReadText(const wxString& key, const wxString& defaultValue) const
{
    wxString value;
    m_config.Read(key, &value, defaultValue);
    return value;
}

wxColour PreferenceReader::ReadColour(const wxString& key, const wxColour& defaultValue) const
{
    wxString text;
    // A missing key reads as empty text, so it takes the same way to the default as an unreadable
    // colour.
    m_config.Read(key, &text, wxString());
    wxColour colour;
    if (!text.empty() && colour.Set(text) && colour.IsOk())
        return colour;
    return defaultValue;
}

bool PreferenceReader::ParseFont(const wxString& description, wxFont& font)
{
    if (description.empty())
        return false;
    wxNativeFontInfo info;
    if (!info.FromString(description) || info.GetPointSize() <= 0)
        return false;
    wxFont parsed(info);
    if (!parsed.IsOk() || parsed.GetPointSize() <= 0)
        return false;
    // Assigned only after both size checks have passed, so a false result leaves the caller's font
    // untouched.
    font = parsed;
    return true;
}

wxFont PreferenceReader::ReadFont(const wxString& key, const wxFont& defaultValue) const
{
    wxString text;
    m_config.Read(key, &text, wxString());
    wxFont font;
    if (ParseFont(text, font))
        return font;
    return defaultValue;
}

void PreferenceWriter::WriteBool(const wxString& key, bool value)
{
    m_config.Write(key, value ? 1L : 0L);
}

void PreferenceWriter::WriteInt(const wxString& key, int value)
{
    m_config.Write(key, long(value));
}

void PreferenceWriter::WriteText(const wxString& key, const wxString& value)
{
    m_config.Write(key, value);
}

void PreferenceWriter::WriteColour(const wxString& key, const wxColour& value)
{
    m_config.Write(key, value.GetAsString(wxC2S_HTML_SYNTAX));
}

// When an unset font is skipped, a description stored earlier under the key stays in the config.
void PreferenceWriter::WriteFont(const wxString& key, const wxFont& value)
{
    // An unset font is left out rather than written as an empty text.
    if (value.IsOk())
        m_config.Write(key, value.GetNativeFontInfoDesc());
}
