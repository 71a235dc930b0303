#pragma once
// The photobooth page's size. No printer is asked (making a printer device
// context without a configured printer is unsafe here): the paper comes from
// the print settings when they name one, else from the user's LC_PAPER, else
// from /etc/papersize, else A4; portrait at 300 dots per inch.

#include <wx/string.h>

struct PaperSize
{
    double widthMm = -1;   // negative: this source names no paper
    double heightMm = -1;

    bool Named() const { return widthMm >= 0 && heightMm >= 0; }
};

struct PageSize
{
    int width = 0;         // pixels
    int height = 0;
    double widthMm = 0;
    double heightMm = 0;

    // False for a zero paper: no page can be laid out on it.
    bool IsOk() const { return width > 0 && height > 0 && widthMm > 0 && heightMm > 0; }
};

constexpr int kPageDotsPerInch = 300;

// The paper turned upright and measured in pixels at `dpi`.
PageSize PageFromPaper(PaperSize paper, int dpi = kPageDotsPerInch);

// The first source that names a paper, else A4.
PaperSize ChoosePaper(PaperSize printSettings, PaperSize locale, PaperSize papersizeFile);

// The sources. Each names no paper when it has none to give.
PaperSize PaperFromPrintSettings();
PaperSize PaperFromLocale();
// The first word of the file that is not a comment, as a paper name ("a4",
// "letter"); `path` is /etc/papersize outside tests.
PaperSize PaperFromPapersizeFile(const wxString& path);
// A paper name as /etc/papersize writes it.
PaperSize PaperFromName(const wxString& name);

// All sources in order, on the GUI thread.
PageSize DefaultPageSize();
