// varlen-test: sanitize
// Naming tokens of a picture and the fixed order they are substituted in.
#include <gtest/gtest.h>

#include "camera/NameSafety.h"
#include "camera/NamingTokens.h"
#include "camera/StringMap.h"
#include "image/Exif.h"

#include <vector>

namespace {

// 5 March 2010, 14:22:01 (tests run in UTC); a Friday in week 09.
const time_t kShotTime = 1267798921;

// Only the model varies from test to test, so the other expected values can be written out as
// literals. No path is set, which leaves %o and %e empty unless a test fills in m_path.
Exif PictureOf(const wxString& model)
{
    Exif exif;
    exif.m_model = model;
    exif.m_owner = "Anna";
    exif.m_serialNumber = "0123456789";
    exif.m_iso = 400;
    exif.m_imageCounter = 4711;
    exif.m_time = kShotTime;
    return exif;
}

// GetNamingTags fills the map from the picture and the comment, then DoSubstitutions rewrites the
// string it is given in place; hence the copy of text.
wxString Substituted(const Exif& exif, const wxString& text, const wxString& comment = wxString())
{
    MyStringMap tags;
    GetNamingTags(exif, comment, tags);
    wxString result = text;
    DoSubstitutions(tags, result);
    return result;
}

}  // namespace

// For "Canon EOS-1D Mark III", %T starts at the word with the first digit, "EOS-1D Mark III", and
// %T1 after its dash, "1D Mark III"; %T3 and %T4 are the first words of those two. A name without
// a digit, such as the Rebel's, is kept whole, and its short forms shrink to "Canon".
TEST(NamingTokens, ModelFormsOfEveryBodyFamily)
{
    struct Row { const char* model; const char* t; const char* t1; const char* t3; const char* t4; const char* t5; const char* t6; };
    const Row rows[] = {
        {"Canon EOS 5D Mark II", "5D Mark II", "5D Mark II", "5D", "5D", "5D", "5D"},
        {"Canon EOS-1D Mark III", "EOS-1D Mark III", "1D Mark III", "EOS-1D", "1D", "EOS-1D", "1D"},
        {"Canon EOS 400D DIGITAL", "400D DIGITAL", "400D DIGITAL", "400D", "400D", "400D", "400D"},
        {"Canon EOS 7D", "7D", "7D", "7D", "7D", "7D", "7D"},
        {"Canon EOS DIGITAL REBEL XSi", "Canon EOS DIGITAL REBEL XSi", "Canon EOS DIGITAL REBEL XSi", "Canon", "Canon", "Canon", "Canon"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.model);
        const ModelForms forms = ShortModelForms(row.model);
        EXPECT_EQ(forms.fromFirstDigit, row.t);
        EXPECT_EQ(forms.afterDash, row.t1);
        EXPECT_EQ(forms.firstWord, row.t3);
        EXPECT_EQ(forms.firstWordAfterDash, row.t4);
        EXPECT_EQ(forms.lastDigitWord, row.t5);
        EXPECT_EQ(forms.lastDigitWordAfterDash, row.t6);
        EXPECT_EQ(Substituted(PictureOf(row.model), "%T|%T1|%v|%T3|%T4|%T5|%T6"),
                  wxString::Format("%s|%s|%s|%s|%s|%s|%s", row.t, row.t1, row.t1, row.t3, row.t4, row.t5, row.t6));
    }
}

TEST(NamingTokens, ModelIsCollapsedAndTrimmed)
{
    EXPECT_EQ(NormalizedModel("  Canon  EOS   5D__Mark___II "), "Canon EOS 5D_Mark_II");
    EXPECT_EQ(Substituted(PictureOf(" Canon   EOS 7D "), "%V|%T2"), "Canon EOS 7D|Canon EOS 7D");
}

TEST(NamingTokens, PictureValuesAndDateParts)
{
    Exif exif = PictureOf("Canon EOS 5D Mark II");
    exif.m_path = "/pictures/2010/IMG_0042.CR2";
    // %d packs the date as yymmdd and %n the time as hhmmss. The numbered counters pad with zeros
    // to their width, so 4711 becomes 04711 for 5.
    const struct { const char* text; const char* expected; } rows[] = {
        {"%i %c %O", "400 0123456789 Anna"},
        {"{imageCounter}|{imageCounter5}|{imageCounter6}", "4711|04711|004711"},
        {"%d %Y %y %n", "100305 2010 10 142201"},
        {"%1|%2|%3|%4|%5|%6|%7|%8|%9", "2010|03|05|Fri|Friday|Mar|March|10|09"},
        {"%o.%e", "IMG_0042.CR2"},
        {"{comment}", "studio"},
        // Long-gone date tokens vanish; %2 and %n stay month and time.
        {"%m%H%M%S%b%B%a%A%D%W%t%I%j%p%x%X%z%l%L-%2-%n", "-03-142201"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Substituted(exif, row.text, "studio"), row.expected) << row.text;

    Exif unknown = PictureOf("");
    EXPECT_EQ(Substituted(unknown, "[%o][%e][%i]"), "[][][400]");
    unknown.m_iso = 0;
    EXPECT_EQ(Substituted(unknown, "%i"), "0");
}

TEST(NamingTokens, LongerTokenIsReplacedBeforeItsPrefix)
{
    const Exif exif = PictureOf("Canon EOS-1D Mark III");
    // Were %T replaced first, "%T1" would end up as "EOS-1D Mark III1". In the next check a blank
    // ends the token, so the 1 stays as plain text.
    EXPECT_EQ(Substituted(exif, "%T1_%T6_%T"), "1D Mark III_1D_EOS-1D Mark III");
    EXPECT_EQ(Substituted(exif, "%T 1"), "EOS-1D Mark III 1");
}

// Tokens take turns over the whole text, so a value put in by one is open to those after it.
// Moving a token in the order therefore changes what survives of a comment.
TEST(NamingTokens, ValuesAreSearchedOnlyByLaterTokens)
{
    const Exif exif = PictureOf("Canon EOS 7D");
    // %H comes after {comment}: it is removed from the comment's text.
    EXPECT_EQ(Substituted(exif, "{comment}", "at %H o'clock"), "at  o'clock");
    // %O comes before {comment}: the comment keeps it.
    EXPECT_EQ(Substituted(exif, "{comment}", "by %O"), "by %O");
    // A value is not searched again by its own token.
    EXPECT_EQ(Substituted(exif, "{comment}", "{comment}"), "{comment}");
}

TEST(StringMap, NamingMapIteratesInTheFixedOrder)
{
    MyStringMap tags;
    GetNamingTags(PictureOf("Canon EOS 7D"), "", tags);
    tags["{cameraFilename}"] = "IMG_0001";
    // Matching lists mean the map holds exactly the tokens of the fixed order. A token added to
    // one side only fails here, and one added to both needs the count raised.
    EXPECT_EQ(tags.size(), 51u);
    EXPECT_EQ(tags.SubstitutionOrder(), NamingTokenOrder());
}

TEST(StringMap, ExtraKeysFollowThePrefixRule)
{
    MyStringMap tags;
    // "%Tx" begins with "%T" and must go first, or it would turn into "shortx".
    tags["{filename}"] = "page";
    tags["%T"] = "short";
    tags["%Tx"] = "extra";
    tags["%1"] = "2010";
    const std::vector<wxString> expected = {"%Tx", "%T", "%1", "{filename}"};
    EXPECT_EQ(tags.SubstitutionOrder(), expected);

    wxString text = "%Tx %T %1 {filename}";
    DoSubstitutions(tags, text);
    EXPECT_EQ(text, "extra short 2010 page");

    // Indexing inserts, and a reference stays valid across insertions.
    wxString& value = tags["{new}"];
    // Fifty insertions would move the elements of a container that relocates as it grows, leaving
    // value dangling.
    for (int i = 0; i < 50; ++i)
        tags[wxString::Format("k%d", i)] = "x";
    value = "kept";
    EXPECT_EQ(tags.Get("{new}"), "kept");
    EXPECT_TRUE(tags.Has("k49"));
    EXPECT_FALSE(tags.Has("absent"));

    // An empty key (a caller's slip) is no root of every other key: each key
    // is still replaced once.
    MyStringMap withEmpty;
    // "%Y" is replaced before "%y", so the "%Y" that "%y" leaves behind stays; the other way round
    // the result would be "2010".
    withEmpty["%y"] = "%Y";
    withEmpty[""] = "nothing";
    withEmpty["%Y"] = "2010";
    EXPECT_EQ(withEmpty.SubstitutionOrder(), (std::vector<wxString>{"%Y", "%y", ""}));
    wxString once = "%y";
    DoSubstitutions(withEmpty, once);
    EXPECT_EQ(once, "%Y");
}

TEST(NameSafety, PathCharactersAndDotNamesBecomeUnderscores)
{
    // Without the explicit length 8 the string would end at its NUL and the case would test
    // nothing. Dots matter only when the name is exactly one or two of them.
    const struct { wxString in; wxString out; } rows[] = {
        {"Smith/Jones", "Smith_Jones"},
        {"a\\b:c*d?e<f>g|h\"i", "a_b_c_d_e_f_g_h_i"},
        {wxString("line\nbreak\ttab\x7f", 15), "line_break_tab_"},
        {wxString(L"nul\0byte", 8), "nul_byte"},
        {".", "_"},
        {"..", "_"},
        {"...", "..."},
        {".hidden", ".hidden"},
        {wxString::FromUTF8("Müller É"), wxString::FromUTF8("Müller É")},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SafeNameText(row.in), row.out) << row.in;
}

TEST(NameSafety, RelativePathNeverClimbsOut)
{
    // The path is handled piece by piece: "/abs//./name" loses its leading slash and its empty
    // piece, and the lone dot becomes "_".
    EXPECT_EQ(SafeRelativePath("../../etc/x"), "_/_/etc/x");
    EXPECT_EQ(SafeRelativePath("/abs//./name"), "abs/_/name");
    EXPECT_EQ(SafeRelativePath("Job/"), "Job/");
    EXPECT_EQ(SafeRelativePath("plain"), "plain");
    EXPECT_EQ(SafeRelativePath(""), "");
    // "ä" takes two bytes, so "ääb" has five. Four bytes hold both umlauts; three would split the
    // second, which is dropped whole.
    EXPECT_EQ(CutToUtf8Bytes(wxString::FromUTF8("ääb"), 4), wxString::FromUTF8("ää"));
    EXPECT_EQ(CutToUtf8Bytes(wxString::FromUTF8("ääb"), 3), wxString::FromUTF8("ä"));
}
