// The photobooth page's size: each paper source, the order they are asked
// in, and the pixels at 300 dpi.
#include <gtest/gtest.h>

#include "photobooth/PageSize.h"
#include "support/TempDir.h"

#include <cstdio>
#include <string>

namespace {

// Turns paper sizes in millimetres into upright page sizes in pixels and checks where the paper
// comes from. The print settings, the locale and the papersize file each yield a paper that may be
// unnamed, the first named one is chosen, and that one is converted to pixels. Named and usable
// are separate questions: a zero paper counts as named, so it wins its turn and then gives no
// page. The file and locale tests set up their own input, while the last one takes whatever the
// machine provides.
TEST(PhotoboothPageSize, PaperToPortraitPixels)
{
    // Pixels are millimetres / 25.4 * 300, rounded to the nearest: 297 mm gives 3507.9 and so
    // 3508. A page with either side zero reports 0 for both.
    const struct { const char* name; PaperSize paper; int w, h; bool ok; } cases[] = {
        {"A4", {210, 297}, 2480, 3508, true},
        {"A4 landscape turns upright", {297, 210}, 2480, 3508, true},
        {"Letter", {215.9, 279.4}, 2550, 3300, true},
        {"zero paper: no page", {0, 0}, 0, 0, false},
        {"zero height: no page", {210, 0}, 0, 0, false},
        {"no paper named", {}, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        const PageSize page = PageFromPaper(c.paper);
        EXPECT_EQ(page.IsOk(), c.ok) << c.name;
        EXPECT_EQ(page.width, c.w) << c.name;
        EXPECT_EQ(page.height, c.h) << c.name;
    }
}

TEST(PhotoboothPageSize, FirstSourceNamingAPaperWins)
{
    // A default PaperSize is unnamed and lets the next source answer, unlike the explicit zero
    // paper below.
    const PaperSize none;
    const PaperSize letter{215.9, 279.4};
    const PaperSize a3{297, 420};
    const PaperSize zero{0, 0};
    const struct { const char* name; PaperSize print, locale, file; double w, h; } cases[] = {
        {"print settings first", a3, letter, letter, 297, 420},
        {"then the locale", none, letter, a3, 215.9, 279.4},
        {"then /etc/papersize", none, none, a3, 297, 420},
        {"else A4", none, none, none, 210, 297},
        {"a named zero paper is kept: no page then", zero, letter, a3, 0, 0},
    };
    for (const auto& c : cases)
    {
        const PaperSize chosen = ChoosePaper(c.print, c.locale, c.file);
        EXPECT_DOUBLE_EQ(chosen.widthMm, c.w) << c.name;
        EXPECT_DOUBLE_EQ(chosen.heightMm, c.h) << c.name;
    }
}

TEST(PhotoboothPageSize, PapersizeFileAndNames)
{
    TempDir dir;
    // The file is closed before the path is returned, so the text is on disk when the reader opens
    // it.
    const auto write = [&](const std::string& name, const char* text) {
        const std::string path = dir.File(name);
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(text, file);
        std::fclose(file);
        return wxString::FromUTF8(path);
    };
    // Comment and blank lines before the name must be skipped.
    const PaperSize letter = PaperFromPapersizeFile(write("letter", "# the paper\n\nletter\n"));
    EXPECT_NEAR(letter.widthMm, 215.9, 0.1);
    EXPECT_NEAR(letter.heightMm, 279.4, 0.1);
    const PaperSize a4 = PaperFromPapersizeFile(write("a4", "A4\n"));
    EXPECT_DOUBLE_EQ(a4.widthMm, 210);
    EXPECT_DOUBLE_EQ(a4.heightMm, 297);
    // An unknown name, a file without a name and a missing file all give an unnamed paper, which
    // lets the choice fall through to A4.
    EXPECT_FALSE(PaperFromPapersizeFile(write("odd", "napkin\n")).Named());
    EXPECT_FALSE(PaperFromPapersizeFile(write("empty", "# nothing\n")).Named());
    EXPECT_FALSE(PaperFromPapersizeFile(wxString::FromUTF8(dir.File("missing"))).Named());
}

TEST(PhotoboothPageSize, LocalePaperComesFromTheEnvironment)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer from getenv; afterwards that pointer only
    // tells whether the variable was set.
    const std::string before = saved ? saved : "";
    // LC_ALL overrides the other locale variables, so the machine's own settings cannot alter the
    // result.
    setenv("LC_ALL", "C", 1);
    const PaperSize paper = PaperFromLocale();
    // An unset variable is removed again instead of being left empty, so later tests see the
    // environment as it was.
    if (saved)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
    // The C locale's paper is A4.
    EXPECT_DOUBLE_EQ(paper.widthMm, 210);
    EXPECT_DOUBLE_EQ(paper.heightMm, 297);
}

}  // namespace

namespace {

TEST(PhotoboothPageSize, TheDefaultPageIsAPaperSize)
{
    // Whatever this machine names: portrait, between A5 and A3 at 300 dpi.
    const PageSize page = DefaultPageSize();
    ASSERT_TRUE(page.IsOk());
    EXPECT_LT(page.width, page.height);
    // A5 is 148 mm wide, about 1748 pixels, and A3 is 420 mm high, about 4961, so both limits
    // leave a little slack.
    EXPECT_GE(page.width, 1700);
    EXPECT_LE(page.height, 5000);
}

}  // namespace
