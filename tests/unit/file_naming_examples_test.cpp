// varlen-test: sanitize
// The naming of downloads as the photographer sees it: one table of
// download sessions, then the edge cases of numbering and folders.
#include "FileNamingFixture.h"

#include "camera/NameSafety.h"

#include <wx/filefn.h>

#include <functional>
#include <vector>

namespace {

// One download and the name it must get. The steps of a list run in order on one session, so an
// expected number depends on the steps before it.
struct Step
{
    const char* cameraFile;  // the camera's name for the file
    const char* expected;    // "~/..." below the session's home
    int bracketShot = 0;     // shot of a bracketing series, 0 = none
};

// A table row. The settings are changed first, the existing files are then put in place, and the
// steps run last. Each row gets a session of its own, so rows can be added or moved without
// shifting each other's numbers.
struct Example
{
    const char* situation;
    std::function<void(NamingSettings&)> setup;
    std::vector<const char*> existing;
    std::vector<Step> steps;
};

// Leaves autoBracketShot as the last step set it, so a caller that downloads more on the same
// session starts with that value.
void RunSteps(NamingSession& session, const std::vector<Step>& steps)
{
    for (const Step& step : steps)
    {
        // A 0 in the table becomes -1 in the settings. Writing it at every step also clears the
        // shot of the step before: after 0008a to 0008c the next file is a plain 0009.
        session.settings.autoBracketShot = step.bracketShot > 0 ? step.bracketShot : -1;
        EXPECT_EQ(session.Download(step.cameraFile), step.expected) << step.cameraFile;
    }
}

// The first count files of the day folder, which make the next number count + 1. The list has
// seven names, so count must stay between 0 and 7; a larger one would read past the array.
std::vector<const char*> NumberedFiles(int count)
{
    static const char* const names[] = {
        "~/Varlen/2010-03-05/0001.JPG", "~/Varlen/2010-03-05/0002.JPG", "~/Varlen/2010-03-05/0003.JPG",
        "~/Varlen/2010-03-05/0004.JPG", "~/Varlen/2010-03-05/0005.JPG", "~/Varlen/2010-03-05/0006.JPG",
        "~/Varlen/2010-03-05/0007.JPG",
    };
    return std::vector<const char*>(names, names + count);
}

}  // namespace

TEST(FileNamingExamples, DownloadSessions)
{
    // Rows without a set-up still need something callable, because calling an empty std::function
    // throws.
    auto none = [](NamingSettings&) {};
    // Some results surprise. %Y%m%d_ gives 2010100305_ and not the 20100305_ that strftime would
    // give, while %1%2%3 does give 20100305. In the comment row the underscore before 0001 comes
    // from the replaced question mark; no separator is added between comment and number.
    const std::vector<Example> examples = {
        {"first JPEG, empty folder", none, {},
         {{"IMG_0001.JPG", "~/Varlen/2010-03-05/0001.JPG"}}},
        {"next JPEG", none, {},
         {{"IMG_0001.JPG", "~/Varlen/2010-03-05/0001.JPG"}, {"IMG_0002.JPG", "~/Varlen/2010-03-05/0002.JPG"}}},
        {"RAW+JPEG shot", none, {},
         {{"IMG_0040.JPG", "~/Varlen/2010-03-05/0001.JPG"},
          {"IMG_0041.JPG", "~/Varlen/2010-03-05/0002.JPG"},
          {"IMG_0042.CR2", "~/Varlen/2010-03-05/0003.CR2"},
          {"IMG_0042.JPG", "~/Varlen/2010-03-05/0003.JPG"}}},
        {"flattening off", [](NamingSettings& s) { s.flattenDate = false; }, {},
         {{"IMG_0001.JPG", "~/Varlen/2010/03/05/0001.JPG"}}},
        {"day off, flattening on", [](NamingSettings& s) { s.dateFolderDay = false; }, {},
         {{"IMG_0001.JPG", "~/Varlen/2010-03/0001.JPG"}}},
        {"year, month and day off",
         [](NamingSettings& s) { s.dateFolderYear = s.dateFolderMonth = s.dateFolderDay = false; }, {},
         {{"IMG_0001.JPG", "~/Varlen/0001.JPG"}}},
        {"template %T6_%1%2%3_", [](NamingSettings& s) { s.filenamePrefix = "%T6_%1%2%3_"; }, {},
         {{"IMG_0001.JPG", "~/Varlen/2010-03-05/5D_20100305_0001.JPG"}}},
        {"template %Y%m%d_", [](NamingSettings& s) { s.filenamePrefix = "%Y%m%d_"; }, {},
         {{"IMG_0001.JPG", "~/Varlen/2010-03-05/2010100305_0001.JPG"}}},
        {"comment prefix",
         [](NamingSettings& s) { s.prefixWithComment = true; s.comment = "Smith/Jones: final?"; }, {},
         {{"IMG_0001.JPG", "~/Varlen/2010-03-05/Smith_Jones_ final_0001.JPG"}}},
        {"template {cameraFilename}", [](NamingSettings& s) { s.filenamePrefix = "{cameraFilename}"; }, {},
         {{"IMG_1234.JPG", "~/Varlen/2010-03-05/IMG_1234.JPG"},
          {"IMG_1234.JPG", "~/Varlen/2010-03-05/IMG_1234_1.JPG"},
          {"IMG_1234.JPG", "~/Varlen/2010-03-05/IMG_1234_2.JPG"}}},
        {"template Job7_{cameraFilename}", [](NamingSettings& s) { s.filenamePrefix = "Job7_{cameraFilename}"; }, {},
         {{"IMG_1234.JPG", "~/Varlen/2010-03-05/Job7_IMG_1234.JPG"},
          {"IMG_1234.JPG", "~/Varlen/2010-03-05/IMG_1234_1.JPG"}}},
        {"bracketing of 3 shots with letters",
         [](NamingSettings& s) { s.autoBracket = true; s.appendLetterDuringAEB = true; }, NumberedFiles(7),
         {{"IMG_0101.JPG", "~/Varlen/2010-03-05/0008a.JPG", 1},
          {"IMG_0102.JPG", "~/Varlen/2010-03-05/0008b.JPG", 2},
          {"IMG_0103.JPG", "~/Varlen/2010-03-05/0008c.JPG", 3},
          {"IMG_0104.JPG", "~/Varlen/2010-03-05/0009.JPG"}}},
        {"numbering off, folder holding 0001 to 0004",
         [](NamingSettings& s) { s.sequentialFileNumbering = false; }, NumberedFiles(4),
         {{"IMG_0001.JPG", "~/Varlen/2010-03-05/0005.JPG"}}},
    };

    for (const Example& example : examples)
    {
        // Names the row in a failure reported from inside RunSteps, where the row is not known.
        SCOPED_TRACE(example.situation);
        NamingSession session;
        example.setup(session.settings);
        for (const char* file : example.existing)
            session.Existing(file);
        RunSteps(session, example.steps);
    }
}

// With numbering on, the session remembers that it gave out 5 and goes on to 6. With numbering
// off, the number comes from the folder, whose highest file is 0004 after the removal, so 0005 is
// given again.
TEST(FileNamingExamples, DeletedLastFileIsReusedOnlyWithNumberingOff)
{
    for (bool sequential : {true, false})
    {
        SCOPED_TRACE(sequential ? "numbering on" : "numbering off");
        NamingSession session;
        session.settings.sequentialFileNumbering = sequential;
        for (int i = 1; i <= 5; ++i)
            session.Download(wxString::Format("IMG_%04d.JPG", i));
        // If the file stayed, the folder would still hold 0005 and the result with numbering off
        // would mean nothing, so the test stops here.
        ASSERT_TRUE(wxRemoveFile(session.Full("~/Varlen/2010-03-05/0005.JPG")));
        EXPECT_EQ(session.Download("IMG_0006.JPG"),
                  sequential ? "~/Varlen/2010-03-05/0006.JPG" : "~/Varlen/2010-03-05/0005.JPG");
    }
}

TEST(FileNamingExamples, NewDayStartsFromThatFoldersHighestNumber)
{
    NamingSession session;
    // The shot time is 14:22:01, so 9:37:58 later is one second before midnight. The second clock
    // setting below, 11 seconds on, is 00:00:10 of the next day.
    session.SetClock(NamingSession::kShotTime + 9 * 3600 + 37 * 60 + 58);  // 23:59:59
    EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/0001.JPG");
    EXPECT_EQ(session.Download("IMG_0002.JPG"), "~/Varlen/2010-03-05/0002.JPG");

    // After midnight: the download date decides, not the picture's date.
    session.SetClock(NamingSession::kShotTime + 9 * 3600 + 38 * 60 + 9);
    EXPECT_EQ(session.Download("IMG_0003.JPG"), "~/Varlen/2010-03-06/0001.JPG");

    // The other case: the new day's folder already holds a picture. The number follows the folder
    // and not the session, so after 0001 on the first day the next file is 5 + 1 = 0006. A RAW
    // file counts for a JPEG's number too.
    NamingSession later;
    later.Existing("~/Varlen/2010-03-06/0005.CR2");
    EXPECT_EQ(later.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/0001.JPG");
    later.SetClock(NamingSession::kShotTime + 86400);
    EXPECT_EQ(later.Download("IMG_0002.JPG"), "~/Varlen/2010-03-06/0006.JPG");
}

// The second half of a pair takes over the number of the first, in either order. Both halves must
// come one directly after the other with the same base name, since the comparison is with the last
// download.
TEST(FileNamingExamples, PairsShareTheNumberTheFirstHalfGot)
{
    NamingSession session;
    session.Existing("~/Varlen/2010-03-05/0004.CR2");
    EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/0005.JPG");
    EXPECT_EQ(session.Download("IMG_0001.CR2"), "~/Varlen/2010-03-05/0005.CR2");
    EXPECT_EQ(session.Download("IMG_0002.CR2"), "~/Varlen/2010-03-05/0006.CR2");
    // The base name is compared with its case, so this is no partner of IMG_0002.CR2 and gets
    // 0007. The extension is written in upper case whatever the camera sent.
    EXPECT_EQ(session.Download("img_0002.jpg"), "~/Varlen/2010-03-05/0007.JPG") << "case counts";
    EXPECT_EQ(session.Download("IMG_0003.cr2"), "~/Varlen/2010-03-05/0008.CR2") << "lower-case cr2 is RAW";
    EXPECT_EQ(session.Download("IMG_0003.JPG"), "~/Varlen/2010-03-05/0008.JPG");
}

TEST(FileNamingExamples, ScanCountsOnlyPlainNumberedFiles)
{
    NamingSession session;
    // Each name breaks the pattern in one way: text or a sign before the digits, a lower-case
    // extension, something after the extension, or no digits or too many. If one of them counted,
    // the first download below would get a higher number.
    for (const char* name : {"IMG_0001.JPG", "0003.jpg", ".0040.JPG", "0041.JPG.bak", "+0042.JPG", " 0043.JPG",
                             "12x3.JPG", "0044.CR2x", "1234567890.JPG", ".JPG"})
        session.Existing(wxString("~/Varlen/2010-03-05/") + name);
    // Folders do not count for the highest number, so 0045 has no effect. The scan therefore
    // arrives at 0001, finds that name taken by the other folder and moves on to 0002.
    session.ExistingFolder("~/Varlen/2010-03-05/0045.JPG");
    session.ExistingFolder("~/Varlen/2010-03-05/0001.JPG");
    // Nothing above counts; the folder named 0001.JPG is still never replaced.
    EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/0002.JPG");

    // This file appears after the session has already given out 0002. The folder is looked at
    // again even with numbering on, so the next number is 0012 and not 0003.
    session.Existing("~/Varlen/2010-03-05/0011c.CR2");
    EXPECT_EQ(session.Download("IMG_0002.JPG"), "~/Varlen/2010-03-05/0012.JPG")
        << "a number with a bracketing letter counts";
}

// Of the four files just Job_0003.CR2 counts, which gives 0004. 0009.JPG lacks the prefix,
// job_0007.JPG differs in case and Job_.JPG has no number.
TEST(FileNamingExamples, TemplateRestrictsTheScan)
{
    NamingSession session;
    session.settings.filenamePrefix = "Job_";
    session.Existing("~/Varlen/2010-03-05/0009.JPG");
    session.Existing("~/Varlen/2010-03-05/job_0007.JPG");
    session.Existing("~/Varlen/2010-03-05/Job_0003.CR2");
    session.Existing("~/Varlen/2010-03-05/Job_.JPG");
    EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/Job_0004.JPG");
}

TEST(FileNamingExamples, BracketingWithoutLettersNumbersEachShot)
{
    NamingSession session;
    session.settings.autoBracket = true;
    RunSteps(session, {{"IMG_0001.JPG", "~/Varlen/2010-03-05/0001.JPG", 1},
                       {"IMG_0002.JPG", "~/Varlen/2010-03-05/0002.JPG", 2},
                       {"IMG_0003.JPG", "~/Varlen/2010-03-05/0003.JPG", 3}});

    // Letters asked for, but no series running: no letter.
    session.settings.autoBracket = false;
    session.settings.appendLetterDuringAEB = true;
    // The shot number 2 is passed on but has no effect while autoBracket is off. The number
    // continues from the three shots above.
    RunSteps(session, {{"IMG_0004.JPG", "~/Varlen/2010-03-05/0004.JPG", 2}});
}

TEST(FileNamingExamples, BracketingOfRawAndJpegPairs)
{
    NamingSession session;
    session.settings.autoBracket = true;
    session.settings.appendLetterDuringAEB = true;
    // Letter and pairing work together: both halves of a shot get the same letter, and the whole
    // series uses up one number, so the first file after it is 0002.
    RunSteps(session, {{"IMG_0001.CR2", "~/Varlen/2010-03-05/0001a.CR2", 1},
                       {"IMG_0001.JPG", "~/Varlen/2010-03-05/0001a.JPG", 1},
                       {"IMG_0002.CR2", "~/Varlen/2010-03-05/0001b.CR2", 2},
                       {"IMG_0002.JPG", "~/Varlen/2010-03-05/0001b.JPG", 2},
                       {"IMG_0003.CR2", "~/Varlen/2010-03-05/0002.CR2"}});
    EXPECT_EQ(BracketLetter(1), "a");
    EXPECT_EQ(BracketLetter(26), "z");
    // Letters end at z, so from shot 26 on the letter alone no longer tells shots apart.
    EXPECT_EQ(BracketLetter(40), "z");
    EXPECT_EQ(BracketLetter(0), "");
}

TEST(FileNamingExamples, CommentPrefixIsCutAfter200Characters)
{
    NamingSession session;
    session.settings.prefixWithComment = true;
    session.settings.filenamePrefix = "_T";
    // Cleaning comes before the cut. The two slashes become one underscore and the spaces at the
    // end go, leaving 180 + 1 + 68 = 249 characters. The cut at 200 then keeps 19 of the d's;
    // cutting first would have kept 18. The template text _T follows the comment and is not part
    // of the 200.
    session.settings.comment = wxString('c', 180) + "//" + wxString('d', 68) + "   ";
    const wxString expectedStem = wxString('c', 180) + "_" + wxString('d', 19) + "_T";
    EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/" + expectedStem + "0001.JPG");

    // Double quotes become single ones, the line break of two characters becomes one underscore,
    // and the white space at the end is dropped.
    EXPECT_EQ(FilenamePrefix("", true, "say \"cheese\"\r\nnow \t"), "say 'cheese'_now");
    EXPECT_EQ(FilenamePrefix("x", false, "ignored"), "x");
    // The comment as prefix loses what the comment as a token loses.
    const wxString c1Control(L"a\x85" L"b");
    // The literal above is split because a hex escape takes in every hex digit that follows, and b
    // is one.
    EXPECT_EQ(FilenamePrefix("", true, c1Control), SafeNameText(c1Control));
    EXPECT_EQ(FilenamePrefix("", true, c1Control), "a_b");
}

TEST(FileNamingExamples, TimeTokenWithNumberingOffAndOn)
{
    for (bool sequential : {false, true})
    {
        SCOPED_TRACE(sequential ? "numbering on" : "numbering off");
        NamingSession session;
        session.settings.filenamePrefix = "%n_";
        session.settings.sequentialFileNumbering = sequential;
        EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/142201_0001.JPG");
        // The token takes the picture's time, now 14:22:05, so the prefix changes to 142205_. With
        // numbering off no file has that prefix yet and the count starts at 0001; with numbering
        // on it goes on to 0002.
        session.exif.m_time += 4;
        EXPECT_EQ(session.Download("IMG_0002.JPG"),
                  sequential ? "~/Varlen/2010-03-05/142205_0002.JPG" : "~/Varlen/2010-03-05/142205_0001.JPG");
    }
}

TEST(FileNamingExamples, FolderTokensAndTrailingSlashes)
{
    NamingSession session;
    session.settings.directory = "~/Shots//";
    EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Shots/2010-03-05/0001.JPG");
    session.settings.directory = "~/Shots";
    EXPECT_EQ(session.Download("IMG_0002.JPG"), "~/Shots/2010-03-05/0002.JPG") << "same folder, numbering goes on";

    session.settings.directory = "~/Shots/%O/";
    EXPECT_EQ(session.Download("IMG_0003.JPG"), "~/Shots/Anna/2010-03-05/0001.JPG");
    // The owner is part of the path, so a new owner means a new folder with a count of its own,
    // even with numbering on.
    session.exif.m_owner = "Ben";
    EXPECT_EQ(session.Download("IMG_0004.JPG"), "~/Shots/Ben/2010-03-05/0001.JPG");
}

TEST(FileNamingExamples, WithoutRecordNoTokenIsReplaced)
{
    NamingSession session;
    session.settings.filenamePrefix = "%Y_";
    // Without the picture's record %Y stays in the name as typed. The date folder is still there
    // because it comes from the clock.
    const wxString plain = session.namer.GetFilename(session.settings, NamedImage::Jpeg, nullptr, "IMG_0001");
    EXPECT_EQ(session.Short(plain), "~/Varlen/2010-03-05/%Y_0001.JPG");
    session.settings.filenamePrefix = "{cameraFilename}";
    // The camera's name is an argument of the call and not part of the record, so this token is
    // filled in all the same.
    const wxString named = session.namer.GetFilename(session.settings, NamedImage::Raw, nullptr, "IMG_0001");
    EXPECT_EQ(session.Short(named), "~/Varlen/2010-03-05/IMG_0001.CR2");
}

TEST(FileNamingExamples, CameraNameModeGivesNoNumber)
{
    NamingSession session;
    EXPECT_EQ(session.Download("IMG_0001.JPG"), "~/Varlen/2010-03-05/0001.JPG");
    session.settings.filenamePrefix = "{cameraFilename}";
    EXPECT_EQ(session.Download("IMG_0100.CR2"), "~/Varlen/2010-03-05/IMG_0100.CR2");
    // A name taken from the camera leaves the counter alone. It still stands at 1 from the first
    // download, so going back to numbers gives 0002 without a gap.
    EXPECT_EQ(session.namer.SeqNumber(), 1);
    session.settings.filenamePrefix = "";
    EXPECT_EQ(session.Download("IMG_0101.JPG"), "~/Varlen/2010-03-05/0002.JPG");
}
