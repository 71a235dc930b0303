#include "camera/NameSafety.h"

#include "camera/StringMap.h"

#include <wx/tokenzr.h>

bool IsUnsafeNameChar(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
        return true;
    switch (code)
    {
    case '/': case '\\': case ':': case '*': case '?':
    case '<': case '>': case '|': case '"':
        return true;
    default:
        return false;
    }
}

wxString SafeNameText(const wxString& text)
{
    if (text == "." || text == "..")
        return "_";
    wxString safe;
    safe.reserve(text.length());
    for (wxUniChar c : text)
        safe += IsUnsafeNameChar(c) ? wxUniChar('_') : c;
    return safe;
}

void MakeTagValuesSafe(MyStringMap& tags)
{
    for (const wxString& key : tags.Keys())
    {
        wxString& value = tags[key];
        value = SafeNameText(value);
    }
}

wxString SafeRelativePath(const wxString& path)
{
    wxString safe;
    wxStringTokenizer pieces(path, "/", wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens())
    {
        wxString piece = pieces.GetNextToken();
        if (piece == "." || piece == "..")
            piece = "_";
        if (!safe.empty())
            safe += "/";
        safe += piece;
    }
    if (!safe.empty() && path.EndsWith("/"))
        safe += "/";  // "Job/" names files inside the folder Job
    return safe;
}

wxString CutToUtf8Bytes(const wxString& text, size_t maxBytes)
{
    size_t bytes = 0;
    size_t keep = 0;
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        const size_t length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        ++keep;
    }
    return text.Left(keep);
}
