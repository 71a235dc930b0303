#include "camera/ModelIdentification.h"

#include "camera/Camera.h"

#include <wx/intl.h>

namespace {

using BodyFlag = bool CCamera::*;

struct NameRow
{
    const char* text;
    BodyFlag flag;
};

// The professional bodies: the whole name, ignoring case.
const NameRow kWholeNames[] = {
    {"EOS-1Ds", &CCamera::m_is1Ds},
    {"EOS-1Ds MARK II", &CCamera::m_is1DsMkII},
    {"EOS-1Ds MARK III", &CCamera::m_is1DsMkIII},
    {"EOS-1D", &CCamera::m_is1D},
    {"EOS-1D MARK II", &CCamera::m_is1DMkII},
    {"EOS-1D MARK II N", &CCamera::m_is1DMkIIN},
    {"EOS-1D MARK III", &CCamera::m_is1DMkIII},
    {"EOS-1D MARK IV", &CCamera::m_is1DMkIV},
};

// The semi-professional bodies: anywhere in the name. "EOS 5D" also occurs
// in "EOS 5D MARK II", so a Mark II carries both flags.
const NameRow kNameParts[] = {
    {"EOS 10D", &CCamera::m_is10D},
    {"EOS 20D", &CCamera::m_is20D},
    {"EOS 30D", &CCamera::m_is30D},
    {"EOS 40D", &CCamera::m_is40D},
    {"EOS 50D", &CCamera::m_is50D},
    {"EOS 7D", &CCamera::m_is7D},
    {"EOS 5D", &CCamera::m_is5D},
    {"EOS 5D MARK II", &CCamera::m_is5DMkII},
};

struct PatternRow
{
    BodyFlag flag;
    const char* patterns[3];
};

// The consumer bodies under their three names (number, Rebel, Kiss): the
// first row with a matching pattern wins. Order matters: "*XS*" also
// matches XSI, "*XT*" XTI, "*REBEL*" every Rebel. The Kiss patterns end
// where the name ends so that "KISS DIGITAL" does not take the N or X.
const PatternRow kConsumerRows[] = {
    {&CCamera::m_is450D, {"*450D*", "*XSI*", "*KISS*X2*"}},
    {&CCamera::m_is500D, {"*500D*", "*T1I*", "*X3*"}},
    {&CCamera::m_is550D, {"*550D*", "*T2I*", "*X4*"}},
    {&CCamera::m_is1000D, {"*1000D*", "*XS*", "*F*"}},
    {&CCamera::m_is400D, {"*400D*", "*XTI*", "*KISS DIGITAL X"}},
    {&CCamera::m_is350D, {"*350D*", "*XT*", "*KISS DIGITAL N*"}},
    {&CCamera::m_is300D, {"*300D*", "*REBEL*", "*KISS DIGITAL"}},
};

wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromAscii(text));
}

}  // namespace

void IdentifyBody(const wxString& productName, CCamera& camera)
{
    wxString name = productName.Upper();
    name.Replace(Translated("CANON"), wxEmptyString);
    name.Trim(false);  // leading only

    for (const NameRow& row : kWholeNames)
        if (name.IsSameAs(Translated(row.text), false))
            camera.*row.flag = true;

    for (const NameRow& row : kNameParts)
        if (name.Contains(Translated(row.text)))
            camera.*row.flag = true;

    for (const PatternRow& row : kConsumerRows)
    {
        bool matched = false;
        for (const char* pattern : row.patterns)
            matched = matched || name.Matches(Translated(pattern));
        if (matched)
        {
            camera.*row.flag = true;
            break;
        }
    }

    camera.m_newGeneration = camera.NewerProtocolModels();
}
