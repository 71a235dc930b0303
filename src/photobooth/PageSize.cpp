/*
 * Finds the paper for a page and turns it into pixels. DefaultPageSize asks all three sources,
 * ChoosePaper keeps the first that names a paper, and PageFromPaper sets it upright and scales it.
 * Sources report failure through a PaperSize with negative sides, never by an error, so the next
 * one can step in.
 */
#include "photobooth/PageSize.h"

#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/paper.h>
#include <wx/tokenzr.h>

#include <clocale>
#include <cmath>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdint>

namespace {

const PaperSize kA4{210, 297};
// Far beyond any paper a locale names: a larger value is not a paper size.
const uint32_t kLargestPaperMm = 5000;

// Names of /etc/papersize (libpaper) and their papers.
struct NamedPaper
{
    const char* name;
    wxPaperSize id;
};
const NamedPaper kNamedPapers[] = {
    {"a3", wxPAPER_A3},         {"a4", wxPAPER_A4},       {"a5", wxPAPER_A5},
    {"b4", wxPAPER_B4},         {"b5", wxPAPER_B5},       {"letter", wxPAPER_LETTER},
    {"legal", wxPAPER_LEGAL},   {"executive", wxPAPER_EXECUTIVE}, {"tabloid", wxPAPER_TABLOID},
    {"ledger", wxPAPER_LEDGER}, {"statement", wxPAPER_STATEMENT}, {"10x14", wxPAPER_10X14},
};

PaperSize PaperFromId(wxPaperSize id)
{
    // The paper database is a global that exists only while the toolkit has it set up; without it
    // no paper is named.
    if (id == wxPAPER_NONE || !wxThePrintPaperDatabase)
        return PaperSize();
    const wxPrintPaperType* type = wxThePrintPaperDatabase->FindPaperType(id);
    if (!type)
        return PaperSize();
    // The database measures in tenths of a millimetre.
    return PaperSize{type->GetWidth() / 10.0, type->GetHeight() / 10.0};
}

}  // namespace

PageSize PageFromPaper(PaperSize paper, int dpi)
{
    PageSize page;
    // A paper of zero size counts as named, so ChoosePaper stops at it, and it ends here as a page
    // that is not ok.
    if (!paper.Named() || paper.widthMm <= 0 || paper.heightMm <= 0)
        return page;
    page.widthMm = std::min(paper.widthMm, paper.heightMm);
    page.heightMm = std::max(paper.widthMm, paper.heightMm);
    // A4 at 300 dpi: 210 mm gives 2480.3 and 297 mm gives 3507.9, rounded to 2480 x 3508.
    page.width = static_cast<int>(std::lround(page.widthMm * dpi / 25.4));
    page.height = static_cast<int>(std::lround(page.heightMm * dpi / 25.4));
    return page;
}

PaperSize ChoosePaper(PaperSize printSettings, PaperSize locale, PaperSize papersizeFile)
{
    for (const PaperSize& source : {printSettings, locale, papersizeFile})
        if (source.Named())
            return source;
    return kA4;
}

PaperSize PaperFromPrintSettings()
{
    wxPrintData data;
    if (data.GetPaperId() != wxPAPER_NONE)
        return PaperFromId(data.GetPaperId());
    // Without a paper id the settings may still hold a custom size, already in millimetres.
    // Negative sides mean that none is set.
    const wxSize size = data.GetPaperSize();
    if (size.x < 0 || size.y < 0)
        return PaperSize();
    return PaperSize{double(size.x), double(size.y)};
}

PaperSize PaperFromLocale()
{
    // The program runs in the C locale, whose paper is always A4: ask the
    // environment's own.
    locale_t user = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return PaperSize();
    // glibc hands the millimetres back as a 32-bit word in the pointer; the
    // pointer's upper half is not cleared.
    const auto width = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, user)));
    const auto height = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, user)));
    // Released only after both values are read, since the lookups need the locale object.
    freelocale(user);
    if (width == 0 || height == 0 || width > kLargestPaperMm || height > kLargestPaperMm)
        return PaperSize();
    return PaperSize{double(width), double(height)};
}

// Matches without regard to case, so "A4" and "a4" are the same; a name outside the table names no
// paper.
PaperSize PaperFromName(const wxString& name)
{
    const wxString lower = name.Lower();
    for (const NamedPaper& paper : kNamedPapers)
        if (lower == paper.name)
            return PaperFromId(paper.id);
    return PaperSize();
}

PaperSize PaperFromPapersizeFile(const wxString& path)
{
    wxFFile file;
    {
        if (!wxFileExists(path) || !file.Open(path.fn_str(), "r"))
            return PaperSize();
    }
    wxString text;
    if (!file.ReadAll(&text))
        return PaperSize();
    wxStringTokenizer lines(text, "\n");
    while (lines.HasMoreTokens())
    {
        const wxString line = lines.GetNextToken().Strip(wxString::both);
        if (line.empty() || line.StartsWith("#"))
            continue;
        // The first line that is neither blank nor a comment decides, even when its name is
        // unknown. Anything after a space is ignored: "letter extra" reads as "letter".
        return PaperFromName(line.BeforeFirst(' '));
    }
    return PaperSize();
}

PageSize DefaultPageSize()
{
    return PageFromPaper(ChoosePaper(PaperFromPrintSettings(), PaperFromLocale(),
                                     PaperFromPapersizeFile("/etc/papersize")));
}
