/*
 * Turns the data of one picture into a map from token to value. GetNamingTags normalizes the model
 * first, because the short forms are found by searching for single blanks, dashes and digits;
 * ShortModelForms then derives each form from an earlier one. The cutting helpers return their
 * text unchanged when the mark is missing, so a model without digits or dashes still gives its
 * tokens a value. Times pass through FormatPictureTime.
 */
#include "camera/NamingTokens.h"

#include "camera/StringMap.h"
#include "image/Exif.h"

#include <wx/filename.h>

#include <cwchar>

namespace {

const wxString kDigits = "0123456789";

// Tokens that name date parts the templates never used: they vanish.
const char* const kRemovedTokens[] = {
    "%m", "%b", "%B", "%a", "%A", "%D", "%W", "%t", "%H", "%I",
    "%j", "%p", "%M", "%S", "%x", "%X", "%z", "%l", "%L",
};

// The date tokens %1 to %9, one a line.
const struct { const char* token; const wchar_t* format; } kDateTokens[] = {
    {"%1", L"%Y"},  // year
    {"%2", L"%m"},  // month 01-12
    {"%3", L"%d"},  // day 01-31
    {"%4", L"%a"},  // short weekday
    {"%5", L"%A"},  // long weekday
    {"%6", L"%b"},  // short month name
    {"%7", L"%B"},  // long month name
    {"%8", L"%y"},  // two-digit year
    {"%9", L"%W"},  // week of the year
};

// Cuts text up to and including the last `mark` before position `before`.
wxString CutThroughLastBefore(const wxString& text, wxUniChar mark, size_t before)
{
    // The search includes its start position, so before - 1 leaves out `before` itself, and the 0
    // case avoids wrapping around. For "Canon EOS 5D" with a blank and 10, the blank at 9 is found
    // and "5D" remains.
    const size_t at = text.find_last_of(mark, before == 0 ? 0 : before - 1);
    if (before == 0 || at == wxString::npos)
        return text;
    return text.Mid(at + 1);
}

// Text up to its first `mark`, when the mark is at position 1 or later.
wxString UpToFirst(const wxString& text, wxUniChar mark)
{
    // A mark at position 0 would leave an empty word, so such a text is returned whole.
    const size_t at = text.find(mark);
    return at != wxString::npos && at >= 1 ? text.Left(at) : text;
}

// Position of the last digit when it is at position 1 or later, else npos.
size_t LastDigitFromOne(const wxString& text)
{
    const size_t at = text.find_last_of(kDigits);
    return at != wxString::npos && at >= 1 ? at : wxString::npos;
}

}  // namespace

wxString NormalizedModel(const wxString& model)
{
    wxString text = model;
    bool changed = true;
    // One pass over "____" leaves "__", so passes repeat until neither replacement finds anything.
    while (changed)
    {
        changed = text.Replace("__", "_") > 0;
        // The replacement stands left of the || so that it runs even when underscores were already
        // changed.
        changed = text.Replace("  ", " ") > 0 || changed;
    }
    text.Trim(true).Trim(false);
    return text;
}

ModelForms ShortModelForms(const wxString& model)
{
    ModelForms forms;

    forms.fromFirstDigit = model;
    // "Canon EOS-1D Mark III" has its first digit at 10 and the last blank before it at 5, which
    // leaves "EOS-1D Mark III". Without a digit the whole model stays.
    const size_t firstDigit = model.find_first_of(kDigits);
    if (firstDigit != wxString::npos && firstDigit > 0)
        forms.fromFirstDigit = CutThroughLastBefore(model, ' ', firstDigit);
    const wxString& t = forms.fromFirstDigit;

    forms.afterDash = t;
    const size_t digitInT = t.find_first_of(kDigits);
    if (digitInT != wxString::npos && digitInT >= 1)
        forms.afterDash = CutThroughLastBefore(t, '-', digitInT);

    // This cuts at the first dash of the first word, whether or not a digit follows it.
    forms.firstWord = UpToFirst(t, ' ');
    const size_t dash = forms.firstWord.find('-');
    forms.firstWordAfterDash =
        dash != wxString::npos && dash >= 1 ? forms.firstWord.Mid(dash + 1) : forms.firstWord;

    // The last digit can sit in a later word than the first: "5D Mark 2" has it at 8, after the
    // blank at 7, so this form is "2" while firstWord is "5D".
    wxString word = t;
    const size_t lastDigit = LastDigitFromOne(word);
    if (lastDigit != wxString::npos)
        word = CutThroughLastBefore(word, ' ', lastDigit);
    forms.lastDigitWord = UpToFirst(word, ' ');

    forms.lastDigitWordAfterDash = forms.lastDigitWord;
    const size_t lastDigitInWord = LastDigitFromOne(forms.lastDigitWord);
    if (lastDigitInWord != wxString::npos)
        forms.lastDigitWordAfterDash = CutThroughLastBefore(forms.lastDigitWord, '-', lastDigitInWord);
    return forms;
}

wxString FormatPictureTime(time_t when, const wchar_t* format)
{
    struct tm local = {};
    // The result goes into a local struct, so threads formatting times at once do not overwrite
    // each other.
    localtime_r(&when, &local);
    wchar_t buffer[256];
    // When the text does not fit the buffer the length is 0, and the result is an empty string.
    // Weekday and month names follow the C locale in force.
    const size_t length = std::wcsftime(buffer, sizeof buffer / sizeof buffer[0], format, &local);
    return wxString(buffer, length);
}

void GetNamingTags(const Exif& exif, const wxString& comment, MyStringMap& tags)
{
    const wxFileName path(exif.m_path);
    // "IMG_0001.CR2" gives "CR2" for %e and "IMG_0001" for %o.
    tags["%e"] = exif.m_path.empty() ? wxString() : path.GetExt();
    tags["%o"] = exif.m_path.empty() ? wxString() : path.GetName();
    tags["{comment}"] = comment;
    tags["%i"] = wxString::Format("%d", exif.m_iso);
    tags["%c"] = exif.m_serialNumber;
    tags["%O"] = exif.m_owner;

    const wxString model = NormalizedModel(exif.m_model);
    const ModelForms forms = ShortModelForms(model);
    tags["%V"] = model;
    tags["%T2"] = model;
    tags["%T"] = forms.fromFirstDigit;
    tags["%T1"] = forms.afterDash;
    tags["%v"] = forms.afterDash;
    tags["%T3"] = forms.firstWord;
    tags["%T4"] = forms.firstWordAfterDash;
    tags["%T5"] = forms.lastDigitWord;
    tags["%T6"] = forms.lastDigitWordAfterDash;

    // The widths are minimums: 42 gives "42", "00042" and "000042", but 123456 keeps all six
    // digits in the five-digit form.
    tags["{imageCounter}"] = wxString::Format("%u", exif.m_imageCounter);
    tags["{imageCounter5}"] = wxString::Format("%05u", exif.m_imageCounter);
    tags["{imageCounter6}"] = wxString::Format("%06u", exif.m_imageCounter);

    // This token is the whole date, not the day: 5 March 2011 gives "110305", where %3 gives "05".
    tags["%d"] = FormatPictureTime(exif.m_time, L"%y%m%d");
    tags["%Y"] = FormatPictureTime(exif.m_time, L"%Y");
    tags["%y"] = FormatPictureTime(exif.m_time, L"%y");
    for (const auto& date : kDateTokens)
        tags[date.token] = FormatPictureTime(exif.m_time, date.format);
    tags["%n"] = FormatPictureTime(exif.m_time, L"%H%M%S");

    // The empty entries are needed: substitution replaces only keys in the map, so without one
    // "%H" would stay in the name as text.
    for (const char* token : kRemovedTokens)
        tags[token] = wxString();
}
