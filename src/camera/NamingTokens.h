#pragma once
// The naming tokens of one picture: camera model parts, serial number, ISO,
// owner, image counter, comment and the parts of the time it was taken.

#include <wx/string.h>

#include <ctime>

class Exif;
class MyStringMap;

// The model as the camera stores it, with "__" and double blanks collapsed
// and trimmed: "Canon EOS 5D Mark II".
wxString NormalizedModel(const wxString& model);

// The short model forms the tokens %T, %T1, %T3, %T4, %T5 and %T6 give.
struct ModelForms
{
    wxString fromFirstDigit;  // %T   "EOS-1D Mark III"
    wxString afterDash;       // %T1  "1D Mark III"
    wxString firstWord;       // %T3  "EOS-1D"
    wxString firstWordAfterDash;  // %T4 "1D"
    wxString lastDigitWord;   // %T5  "EOS-1D"
    wxString lastDigitWordAfterDash;  // %T6 "1D"
};
ModelForms ShortModelForms(const wxString& normalizedModel);

// wcsftime of `when` in local time ("%Y", "%y%m%d", "%A" ...).
wxString FormatPictureTime(time_t when, const wchar_t* format);

// Fills tags with every naming token of the picture. The values are the
// camera's text as read; make them safe before they go into a path.
void GetNamingTags(const Exif& exif, const wxString& comment, MyStringMap& tags);
