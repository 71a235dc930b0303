/*
 * Reduces text to forms that can stand in a path. Single values are changed character by
 * character, so their length in characters stays the same, except that a lone ".." shrinks to "_";
 * paths are split at "/" and handled step by step. Cutting and measuring both count through
 * Utf8Bytes, so a text cut to a limit also measures within it.
 */
#include "camera/NameSafety.h"

#include "camera/StringMap.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>

bool IsUnsafeNameChar(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    // The range 0x80 to 0x9F holds the C1 control characters: U+0085 is refused, while U+00A0
    // passes.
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
    // Only the whole text counts here: "..a" keeps its dots, and an empty text stays empty.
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
        // Each key is already in the map, so this inserts nothing and the key list being walked
        // does not change.
        wxString& value = tags[key];
        value = SafeNameText(value);
    }
}

wxString SafeRelativePath(const wxString& path)
{
    wxString safe;
    // This mode skips empty pieces, so "/a//b" comes out as "a/b", without its leading slash.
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
    // The check for empty keeps "/" from coming back as the root folder; it yields "".
    if (!safe.empty() && path.EndsWith("/"))
        safe += "/";  // "Job/" names files inside the folder Job
    return safe;
}

namespace {

size_t Utf8Bytes(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

bool IsDotStep(const wxString& step)
{
    return step == "." || step == "..";
}

}  // namespace

size_t Utf8Length(const wxString& text)
{
    size_t bytes = 0;
    for (wxUniChar c : text)
        bytes += Utf8Bytes(c);
    return bytes;
}

wxString CleanSubstitutedPath(const wxString& before, const wxString& after)
{
    // The '\0' turns off the escape character; with the default one, a backslash before "/" would
    // hide that separator.
    const wxArrayString typed = wxSplit(before, '/', '\0');
    const wxArrayString steps = wxSplit(after, '/', '\0');
    // Values hold no "/", so each step has its typed counterpart; should the
    // counts differ all the same, no step counts as typed.
    const bool matched = typed.size() == steps.size();
    wxString clean;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        wxString step = steps[i];
        // With "%c/x" turned into "../x", the first step differs and becomes "_", giving "_/x"; a
        // typed "../x" is left alone.
        if (!matched || step != typed[i])
        {
            if (IsDotStep(step))
                step = "_";
            step = CutToUtf8Bytes(step, kMaxNameBytes);
        }
        if (i > 0)
            clean += "/";
        clean += step;
    }
    return clean;
}

wxString FitRelativePath(const wxString& path, size_t reservedBytes)
{
    wxArrayString steps = wxSplit(path, '/', '\0');
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const bool last = i + 1 == steps.size();
        // The subtraction is unsigned, so reservedBytes must not exceed kMaxNameBytes. With 9
        // reserved, the last step gets 246 bytes.
        steps[i] = CutToUtf8Bytes(steps[i], last ? kMaxNameBytes - reservedBytes : kMaxNameBytes);
    }
    return wxJoin(steps, '/', '\0');
}

wxString CutToUtf8Bytes(const wxString& text, size_t maxBytes)
{
    size_t bytes = 0;
    size_t keep = 0;
    for (wxUniChar c : text)
    {
        const size_t length = Utf8Bytes(c);
        // A character that would cross the limit is dropped whole: "aé" cut to 2 bytes gives "a",
        // since 1 + 2 exceeds 2.
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        ++keep;
    }
    return text.Left(keep);
}
