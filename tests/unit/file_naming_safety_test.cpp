// varlen-test: sanitize tsan
// What the naming never does: replace an existing picture, leave the
// download folder, or lose a picture to a folder that does not exist.
#include "FileNamingFixture.h"

#include "camera/DownloadFolder.h"
#include "camera/NameSafety.h"
#include "camera/PictureSaving.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Expected names are written with "~" for the home folder. This one is the default folder plus the
// day folder, and session.Full() turns such a name into the path on disk.
const wxString kToday = "~/Varlen/2010-03-05/";

// One download after a set-up, and the name it should get.
struct NamedDownload
{
    // The situation text is shown through SCOPED_TRACE, so a failing row can be told from its
    // neighbours.
    const char* situation;
    // Runs on a new session before the download and changes only what the row is about. What it
    // leaves alone keeps the fixture's values, such as the owner "Anna" that turns up in some
    // expected names.
    std::function<void(NamingSession&)> setup;
    // The name as the camera reports it. It may be empty or hold path steps, since some rows test
    // just that.
    const char* cameraFile;
    wxString expected;
};

// The download's name, checked to be the expected one and to hold the picture.
wxString DownloadAsExpected(const NamedDownload& row)
{
    // A new session for each row, so numbers start at 0001 again and no picture of an earlier row
    // can shift them.
    NamingSession session;
    row.setup(session);
    const wxString name = session.Download(row.cameraFile);
    // Expectations rather than assertions: after a wrong name the file is still looked for, and
    // the caller still gets the name for checks of its own.
    EXPECT_EQ(name, row.expected);
    EXPECT_TRUE(wxFileExists(session.Full(name)));
    return name;
}

}  // namespace

// Two rules work together here. A separator or other special character inside inserted text
// becomes one "_" each, so "../../etc" is the single step ".._.._etc", whose dots no longer climb.
// A step that is ".." as a whole becomes "_". The comment row shows the one-for-one count: x/y,
// newline, z, | and " give "x_y_z__", and the template's own "_" makes the third underscore before
// 0001.
TEST(FileNamingSafety, CameraAndUserTextCannotLeaveTheFolder)
{
    // Rows with {cameraFilename} in the template expect no number, because the camera's name
    // stands in its place. With an empty camera name there is nothing to stand there, and "_" is
    // used instead of a file called just ".JPG".
    const NamedDownload rows[] = {
        {"owner with path", [](NamingSession& s) { s.exif.m_owner = "../../etc"; s.settings.filenamePrefix = "%O_"; },
         "IMG_0001.JPG", kToday + ".._.._etc_0001.JPG"},
        {"owner is ..", [](NamingSession& s) { s.exif.m_owner = ".."; s.settings.filenamePrefix = "%O/"; },
         "IMG_0001.JPG", kToday + "_/0001.JPG"},
        {"model with separators", [](NamingSession& s) { s.exif.m_model = "Canon EOS 5D/Mark:II"; s.settings.filenamePrefix = "%V_"; },
         "IMG_0001.JPG", kToday + "Canon EOS 5D_Mark_II_0001.JPG"},
        {"serial with backslash", [](NamingSession& s) { s.exif.m_serialNumber = "a\\b*c"; s.settings.filenamePrefix = "%c-"; },
         "IMG_0001.JPG", kToday + "a_b_c-0001.JPG"},
        {"comment token", [](NamingSession& s) { s.settings.comment = "x/y\nz|\""; s.settings.filenamePrefix = "{comment}_"; },
         "IMG_0001.JPG", kToday + "x_y_z___0001.JPG"},
        {"camera name climbing up", [](NamingSession& s) { s.settings.filenamePrefix = "{cameraFilename}"; },
         "../../ev.JPG", kToday + ".._.._ev.JPG"},
        {"camera name is ..", [](NamingSession& s) { s.settings.filenamePrefix = "{cameraFilename}"; },
         "..", kToday + "_.JPG"},
        {"camera name empty", [](NamingSession& s) { s.settings.filenamePrefix = "{cameraFilename}"; },
         "", kToday + "_.JPG"},
        {"template climbing up", [](NamingSession& s) { s.settings.filenamePrefix = "../../%O"; },
         "IMG_0001.JPG", kToday + "_/_/Anna0001.JPG"},
        {"owner token in the folder", [](NamingSession& s) { s.exif.m_owner = "../.."; s.settings.directory = "~/Shots/%O"; },
         "IMG_0001.JPG", "~/Shots/.._../2010-03-05/0001.JPG"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.situation);
        // Does not depend on the table: if an expected name were ever edited to hold a climbing
        // step, the first check would pass and this one would still fail.
        EXPECT_EQ(DownloadAsExpected(row).Find("/../"), wxNOT_FOUND);
    }
}

// A pair needs the same first 8 characters, with case counting, and one raw and one JPEG file. The
// extension's case does not count: IMG_0001.cr2 pairs with IMG_0001.JPG, but IMG_0001.JPG does not
// pair with img_0001.CR2.
TEST(FileNamingSafety, OnlyRawAndJpegOfOneShotArePaired)
{
    // `file` is the new download and `last` the one just before it, empty when there was none. The
    // kind describes the new file, so the order decides between PairedJpeg and PairedRaw.
    const struct { const char* file; const char* last; NamedImage kind; } rows[] = {
        {"IMG_0001.CR2", "", NamedImage::Raw},
        {"IMG_0001.JPG", "IMG_0001.CR2", NamedImage::PairedJpeg},
        {"IMG_0001.CR2", "IMG_0001.JPG", NamedImage::PairedRaw},
        {"IMG_0001.cr2", "IMG_0001.JPG", NamedImage::PairedRaw},
        {"IMG_0001.JPG", "IMG_0001.JPG", NamedImage::Jpeg},
        {"IMG_0001.CR2", "IMG_0001.CR2", NamedImage::Raw},
        {"IMG_0001.JPG", "IMG_0002.CR2", NamedImage::Jpeg},
        {"IMG_0001.JPG", "img_0001.CR2", NamedImage::Jpeg},
        {"IMG_0001.JPG", "", NamedImage::Jpeg},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ClassifyDownload(row.file, row.last), row.kind) << row.file << " after " << row.last;

    // Two JPEGs whose first 8 characters match get numbers of their own.
    NamingSession session;
    EXPECT_EQ(session.Download("IMG_0001.JPG"), kToday + "0001.JPG");
    // Taken for a pair, this second file would be given the number 0001 again, which the first
    // picture already has.
    EXPECT_EQ(session.Download("IMG_0001.JPG"), kToday + "0002.JPG");
}

// The second half of a pair normally takes the number of the first. When that name is already
// taken it must move on to a free number, even though the two halves then no longer match.
TEST(FileNamingSafety, PairedNameThatExistsIsNotReplaced)
{
    for (const char* order : {"raw first", "jpeg first"})
    {
        SCOPED_TRACE(order);
        // Wrapped in wxString to compare the text; comparing the two char pointers would compare
        // addresses.
        const bool rawFirst = wxString(order) == "raw first";
        NamingSession session;
        // An entry the scan does not count, but which holds the pair's name.
        session.ExistingFolder(kToday + (rawFirst ? "0001.JPG" : "0001.CR2"));
        // The blocking entry has the other extension, so the first half still gets 0001. Only the
        // second half meets it and goes to 0002.
        EXPECT_EQ(session.Download(rawFirst ? "IMG_0001.CR2" : "IMG_0001.JPG"),
                  kToday + (rawFirst ? "0001.CR2" : "0001.JPG"));
        EXPECT_EQ(session.Download(rawFirst ? "IMG_0001.JPG" : "IMG_0001.CR2"),
                  kToday + (rawFirst ? "0002.JPG" : "0002.CR2"));
    }

    // The other half of a pair whose first half went into yesterday's folder.
    NamingSession midnight;
    // Makes 3 the highest number of the folder, so the next free one is 4.
    midnight.Existing(kToday + "0003.JPG");
    // Calls the namer directly, because ClassifyDownload gives an unpaired kind when there is no
    // last file. The namer is told to name a second half without having named a first one, and so
    // has no number to share.
    midnight.namer.GetFilename(midnight.settings, NamedImage::PairedJpeg, &midnight.exif, "IMG_0001");
    EXPECT_EQ(midnight.namer.SeqNumber(), 4) << "numbered as a single file, not as 0000";
}

// A scan counts lettered files too, so after 0001a it already finds 1. Shots 2 and 3 must keep
// that number, while shot 1 of the next series must go one higher. The expected names are 0001a,
// 0001b, 0001c, then 0002a, 0002b, 0002c.
TEST(FileNamingSafety, LetteredNamesOfASecondSeriesDoNotReplaceTheFirst)
{
    NamingSession session;
    session.settings.autoBracket = true;
    session.settings.appendLetterDuringAEB = true;
    session.settings.sequentialFileNumbering = false;  // each call starts from the scan alone
    for (int series = 1; series <= 2; ++series)
        for (int shot = 1; shot <= 3; ++shot)
        {
            // The shot number picks the letter, 1 giving "a" and 3 giving "c". It is set before
            // each download because the name is built from the settings passed at that moment.
            session.settings.autoBracketShot = shot;
            EXPECT_EQ(session.Download(wxString::Format("IMG_%d%03d.JPG", series, shot)),
                      kToday + wxString::Format("%04d", series) + BracketLetter(shot) + ".JPG");
        }
}

// A taken name in the middle of a series moves that shot and the ones after it, not the ones
// already saved. The series here ends up as 0002a, 0003b and 0003c.
TEST(FileNamingSafety, LetteredNameThatExistsMovesToAFreeNumber)
{
    NamingSession session;
    session.settings.autoBracket = true;
    session.settings.appendLetterDuringAEB = true;
    session.ExistingFolder(kToday + "0001a.JPG");  // not counted by the scan
    session.settings.autoBracketShot = 1;
    EXPECT_EQ(session.Download("IMG_0001.JPG"), kToday + "0002a.JPG");

    // Added only after the first shot has settled on number 2, so that it blocks exactly the name
    // the second shot would take.
    session.ExistingFolder(kToday + "0002b.JPG");
    session.settings.autoBracketShot = 2;
    EXPECT_EQ(session.Download("IMG_0002.JPG"), kToday + "0003b.JPG");
    session.settings.autoBracketShot = 3;
    EXPECT_EQ(session.Download("IMG_0003.JPG"), kToday + "0003c.JPG") << "the series follows its new number";
}

// The part of the template up to the last "/" is a folder below the day folder, and only the rest
// is the name's prefix. The scan for used numbers must look in that inner folder.
TEST(FileNamingSafety, TemplateWithFolderCreatesItAndNumbersInside)
{
    NamingSession session;
    session.settings.filenamePrefix = "Job/%T3_";
    session.settings.sequentialFileNumbering = false;
    // A raw file, while the downloads are JPEGs: the next number lies above the highest of both
    // kinds, so 7 leads to 8. "%T3" comes out as "5D" here, which makes "5D_" the prefix to be
    // counted.
    session.Existing(kToday + "Job/5D_0007.CR2");
    EXPECT_EQ(session.Download("IMG_0001.JPG"), kToday + "Job/5D_0008.JPG");
    EXPECT_EQ(session.Download("IMG_0002.JPG"), kToday + "Job/5D_0009.JPG");

    session.settings.filenamePrefix = "Day 2/{cameraFilename}";
    EXPECT_EQ(session.Download("IMG_0003.CR2"), kToday + "Day 2/IMG_0003.CR2");
    // Nothing follows the slash, so the prefix is empty and the name is the number alone. It is
    // 0001 because the new folder holds no pictures yet.
    session.settings.filenamePrefix = "Sub/";
    EXPECT_EQ(session.Download("IMG_0004.JPG"), kToday + "Sub/0001.JPG");
}

// An empty setting falls back to the default folder, and a path without a leading "~" is taken
// from home, not from the folder the program was started in. The day folder is added in all four
// rows.
TEST(FileNamingSafety, EmptyOrRelativeDownloadFolderStaysUnderHome)
{
    const struct { const char* directory; const char* expected; } rows[] = {
        {"", "~/Varlen/2010-03-05/0001.JPG"},
        {"Pictures/Shoot", "~/Pictures/Shoot/2010-03-05/0001.JPG"},
        {"~/Shoot", "~/Shoot/2010-03-05/0001.JPG"},
        {"~", "~/2010-03-05/0001.JPG"},
    };
    for (const auto& row : rows)
    {
        NamingSession session;
        session.settings.directory = row.directory;
        EXPECT_EQ(session.Download("IMG_0001.JPG"), row.expected) << row.directory;
    }
}

TEST(FileNamingSafety, NamesOutsideAsciiAreWrittenAndCounted)
{
    NamingSession session;
    session.settings.directory = wxString::FromUTF8("~/Fotos \xC3\xA4");
    session.settings.prefixWithComment = true;
    // The space at the end is dropped before the "_" of the template follows. A hex escape takes
    // in all hex digits after it, so the text behind one must begin with another character, as the
    // "l" does here.
    session.settings.comment = wxString::FromUTF8("M\xC3\xBCller \xE6\x97\xA5 ");
    session.settings.filenamePrefix = "_";
    const wxString first = session.Download("IMG_0001.JPG");
    EXPECT_EQ(first, wxString::FromUTF8("~/Fotos \xC3\xA4/2010-03-05/M\xC3\xBCller \xE6\x97\xA5_0001.JPG"));
    // From here the number comes from the scan alone. It has to recognise the first picture by its
    // prefix outside ASCII; if it did not, it would find nothing and give 0001 again.
    session.settings.sequentialFileNumbering = false;
    EXPECT_EQ(session.Download("IMG_0002.JPG"),
              wxString::FromUTF8("~/Fotos \xC3\xA4/2010-03-05/M\xC3\xBCller \xE6\x97\xA5_0002.JPG"));
}

// The limit of 255 counts bytes, not characters. The 250 umlauts take 500 bytes, so the comment
// has to be shortened, and the number and extension at the end must survive that.
TEST(FileNamingSafety, LongCommentStillGivesAWritableName)
{
    NamingSession session;
    session.settings.prefixWithComment = true;
    wxString umlauts;
    for (int i = 0; i < 250; ++i)
        umlauts += wxString::FromUTF8("\xC3\xBC");  // two bytes each in the file name
    session.settings.comment = umlauts;
    const wxString name = session.Download("IMG_0001.JPG");  // fails the test when not writable
    EXPECT_TRUE(name.EndsWith("0001.JPG"));
    // strlen of the UTF-8 text gives bytes, whereas length() would give characters and let a name
    // of too many bytes pass.
    EXPECT_LE(strlen(name.AfterLast('/').utf8_str()), 255u);
}

TEST(NamingSettingsHolder, HandsOverWholeCopies)
{
    NamingSettingsHolder holder;
    NamingSettings settings;
    settings.directory = "/a";
    settings.comment = "first";
    settings.autoBracketShot = 2;
    holder.Set(settings);
    // Taken before the second Set, so it must keep the first values when the holder's contents
    // change.
    NamingSettings taken = holder.Get();
    settings.comment = "second";
    holder.Set(settings);
    EXPECT_EQ(taken.comment, "first");
    EXPECT_EQ(taken.directory, "/a");
    EXPECT_EQ(taken.autoBracketShot, 2);
    EXPECT_EQ(holder.Get().comment, "second");

    // A reader on another thread always sees one whole snapshot, also the
    // one there before the writer starts.
    NamingSettings start;
    // From here on directory and comment hold the same text in each snapshot, so a mixture of two
    // writes shows as a difference. This Set must come before the reader starts: the holder still
    // has "/a" and "second", which would be counted as torn.
    start.directory = start.comment = "/folder/start";
    holder.Set(start);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    // The reader only counts, and the counts are checked once it has ended.
    std::thread reader([&] {
        while (!done)
        {
            const NamingSettings seen = holder.Get();
            if (seen.comment != seen.directory)
                ++torn;
            ++reads;
        }
    });
    // Writes go on until the reader has read among them.
    for (int i = 0; i < 2000 || (reads < 100 && i < 10000000); ++i)
    {
        NamingSettings next;
        next.directory = next.comment = wxString::Format("/folder/%d", i);
        holder.Set(next);
    }
    // Must come before the join, as the reader loops until it sees this flag.
    done = true;
    reader.join();
    // Without enough reads, finding no torn snapshot would prove nothing.
    EXPECT_GE(reads, 100);
    EXPECT_EQ(torn, 0);
}

// Steps have to be judged after the last token is replaced. With the owner ".%t." the folder
// "~/Shots/%O" becomes "~/Shots/.%t.", then "~/Shots/..", and only now can the step be seen and
// turned into "_". The last row sets the boundary: a ".." typed into the download folder setting
// itself is kept, unlike one typed into the file name template.
TEST(FileNamingSafety, TokensRewrittenByLaterTokensCannotLeaveTheFolder)
{
    // A later token rewrites what an earlier one put in: ".%t." becomes ".."
    // once the removed token %t is gone.
    const NamedDownload rows[] = {
        {"owner in the folder", [](NamingSession& s) { s.exif.m_owner = ".%t."; s.settings.directory = "~/Shots/%O"; },
         "IMG_0001.JPG", "~/Shots/_/2010-03-05/0001.JPG"},
        {"model in the folder", [](NamingSession& s) { s.exif.m_model = ".%D."; s.settings.directory = "~/Shots/%V"; },
         "IMG_0001.JPG", "~/Shots/_/2010-03-05/0001.JPG"},
        {"model as a folder of the template", [](NamingSession& s) { s.exif.m_model = ".%D."; s.settings.filenamePrefix = "%V/"; },
         "IMG_0001.JPG", kToday + "_/0001.JPG"},
        {"camera file name", [](NamingSession& s) { s.settings.filenamePrefix = "{cameraFilename}"; },
         "..%z", kToday + "_.JPG"},
        {"camera file name as a folder", [](NamingSession& s) { s.settings.filenamePrefix = "{cameraFilename}/x"; },
         "..%z", kToday + "_/x.JPG"},
        {"camera file name in the folder", [](NamingSession& s) { s.settings.directory = "~/Shots/{cameraFilename}"; },
         "..%z", "~/Shots/_/2010-03-05/0001.JPG"},
        {"typed folder steps stay", [](NamingSession& s) { s.settings.directory = "~/Shots/../Work/%O"; },
         "IMG_0001.JPG", "~/Shots/../Work/Anna/2010-03-05/0001.JPG"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.situation);
        // The returned name is not searched for "/../" here, since the last row rightly contains
        // it.
        DownloadAsExpected(row);
    }
}

// The limit holds for each step of the path, folders as well as the file name.
TEST(FileNamingSafety, LongNamesAreCutToTheFileSystemLimitInBytes)
{
    const wxString threeByteChar = wxString::FromUTF8("\xE2\x82\xAC");  // the euro sign
    // 82 characters of three bytes are 246 bytes. That fits alone, but with the 12 bytes of
    // "IMG_1234.JPG" it makes 258, just over the limit.
    wxString comment;
    for (int i = 0; i < 82; ++i)
        comment += threeByteChar;
    const wxString longComment = comment + comment;  // 492 bytes

    const struct
    {
        const char* situation;
        std::function<void(NamingSession&)> setup;
        // The value 3 also selects the stricter check of the endings below, so a new row with
        // three downloads must produce the suffixes _1 and _2.
        int files;  // downloads of IMG_1234.JPG
    } rows[] = {
        {"comment prefix and the camera's name",
         [&](NamingSession& s) { s.settings.comment = comment; s.settings.prefixWithComment = true; s.settings.filenamePrefix = "{cameraFilename}"; }, 3},
        {"comment prefix and numbers",
         [&](NamingSession& s) { s.settings.comment = longComment; s.settings.prefixWithComment = true; }, 2},
        {"long comment in the folder",
         [&](NamingSession& s) { s.settings.comment = longComment; s.settings.directory = "~/Shots/{comment}"; }, 2},
        {"long comment as a folder of the template",
         [&](NamingSession& s) { s.settings.comment = longComment; s.settings.filenamePrefix = "{comment}/{cameraFilename}"; }, 2},
        {"long comment in the camera-name template",
         [&](NamingSession& s) { s.settings.comment = longComment; s.settings.filenamePrefix = "{comment}{cameraFilename}"; }, 2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.situation);
        NamingSession session;
        row.setup(session);
        wxArrayString names;
        // The same camera file again and again, so the names collide unless a number or suffix
        // keeps them apart. A cut that removed this ending would make them equal.
        for (int i = 0; i < row.files; ++i)
            names.Add(session.Download("IMG_1234.JPG"));
        for (const wxString& name : names)
        {
            EXPECT_TRUE(wxFileExists(session.Full(name))) << name;
            EXPECT_TRUE(name.EndsWith(".JPG")) << name;
            wxStringTokenizer steps(name, "/");
            while (steps.HasMoreTokens())
                EXPECT_LE(strlen(steps.GetNextToken().utf8_str()), 255u);
        }
        // Names that differ only in their number keep it after the cut.
        if (row.files == 3)
        {
            // The cut has to fall on the comment: the camera's name and the suffix stay whole.
            EXPECT_TRUE(names[1].EndsWith("IMG_1234_1.JPG")) << names[1];
            EXPECT_TRUE(names[2].EndsWith("IMG_1234_2.JPG")) << names[2];
        }
        else
        {
            EXPECT_NE(names[0], names[1]);
        }
    }
}

namespace {

// `times` counts pieces, not bytes: 63 pieces of a four-byte character make 252 bytes.
wxString Repeated(const wxString& piece, int times)
{
    wxString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Names the camera's file as the download does and saves a picture there
// with no fallback folder: the path, or empty when it was refused.
wxString SaveDownload(NamingSession& session, const wxString& cameraFile)
{
    // Only the first 8 characters are passed on, so "IMG_1234.JPG" arrives as "IMG_1234", while a
    // short name like ".%z" arrives whole. The kind is fixed to Jpeg, so no call here counts as
    // half of a pair.
    const wxString path =
        session.namer.GetFilename(session.settings, NamedImage::Jpeg, &session.exif, cameraFile.Left(8));
    const unsigned char picture[] = {0xFF, 0xD8, 0xFF, 0xD9};
    const SavedPicture saved = SavePicture(path, picture, sizeof picture, wxArrayString());
    // With no fallback folder, a path that cannot be written shows up here as refused instead of
    // the picture landing elsewhere.
    EXPECT_TRUE(saved.refused.empty()) << path << ": " << saved.reason;
    return saved.path;
}

// The saved picture lies below `folder`, its every step a plain name of at
// most 255 bytes.
void ExpectSavedInside(const wxString& saved, const wxString& folder)
{
    // An assertion leaves only this function; the calling test goes on with its next check.
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(wxFileExists(saved)) << saved;
    // The added "/" keeps a neighbour such as "Shots2" from passing as "Shots". The prefix alone
    // proves little, as "Shots/../x" has it too, so the steps are looked at one by one.
    ASSERT_TRUE(saved.StartsWith(folder + "/")) << saved << " is not in " << folder;
    // This mode also returns empty steps, so a doubled or trailing slash is noticed; the default
    // mode would skip them.
    wxStringTokenizer steps(saved.Mid(folder.length() + 1), "/", wxTOKEN_RET_EMPTY_ALL);
    while (steps.HasMoreTokens())
    {
        const wxString step = steps.GetNextToken();
        EXPECT_FALSE(step.empty() || step == "." || step == "..") << "step \"" << step << "\" of " << saved;
        EXPECT_LE(Utf8Length(step), kMaxNameBytes) << "step \"" << step << "\" of " << saved;
    }
}

}  // namespace

// The lengths follow from three limits. A folder step may fill 255 bytes: 63 four-byte characters,
// 252 bytes. Text before a number gets 239 bytes: 59 such characters, 236 bytes, as 60 would need
// 240. A name without a number keeps 4 bytes for ".JPG", leaving 251: 62 characters, 248 bytes.
TEST(FileNamingSafety, EveryStepOfASavedPictureIsAPlainNameInsideTheFolder)
{
    const wxString fourByteChar = wxString::FromUTF8("\xF0\x9F\x98\x80");   // an emoji
    const wxString emojis = Repeated(fourByteChar, 100);                    // 400 bytes
    const wxString letters = Repeated("x", 300);

    const struct
    {
        const char* situation;
        std::function<void(NamingSession&)> setup;
        const char* cameraFile;
        const char* folder;           // below home
        wxString expected;            // below the folder
    } rows[] = {
        // A "." step that only the replacing makes: the removed token goes.
        {"owner making a . folder", [](NamingSession& s) { s.exif.m_owner = ".%t"; s.settings.directory = "~/Shots/%O"; },
         "IMG_1234.JPG", "Shots", "_/2010-03-05/0001.JPG"},
        {"model making a . folder of the template", [](NamingSession& s) { s.exif.m_model = ".%D"; s.settings.filenamePrefix = "%V/"; },
         "IMG_1234.JPG", "Varlen/2010-03-05", "_/0001.JPG"},
        {"camera name making a . folder of the template", [](NamingSession& s) { s.settings.filenamePrefix = "{cameraFilename}/x"; },
         ".%z", "Varlen/2010-03-05", "_/x.JPG"},
        {"owner making a . step between folders", [](NamingSession& s) { s.exif.m_owner = ".%t"; s.settings.directory = "~/Shots/%O/In"; },
         "IMG_1234.JPG", "Shots", "_/In/2010-03-05/0001.JPG"},
        // Four-byte characters are cut whole.
        {"four-byte comment prefix", [&](NamingSession& s) { s.settings.comment = emojis; s.settings.prefixWithComment = true; },
         "IMG_1234.JPG", "Varlen/2010-03-05", Repeated(fourByteChar, 59) + "0001.JPG"},
        {"four-byte comment after a letter", [&](NamingSession& s) { s.settings.comment = "a" + emojis; s.settings.filenamePrefix = "{comment}"; },
         "IMG_1234.JPG", "Varlen/2010-03-05", "a" + Repeated(fourByteChar, 59) + "0001.JPG"},
        {"four-byte comment as the folder", [&](NamingSession& s) { s.settings.comment = emojis; s.settings.directory = "~/Shots/{comment}"; },
         "IMG_1234.JPG", "Shots", Repeated(fourByteChar, 63) + "/2010-03-05/0001.JPG"},
        {"four-byte comment and the camera's name", [&](NamingSession& s) { s.settings.comment = emojis; s.settings.filenamePrefix = "{comment}{cameraFilename}"; },
         "IMG_1234.JPG", "Varlen/2010-03-05", Repeated(fourByteChar, 62) + ".JPG"},
        // A long last step after a folder the template names.
        {"long name after a template folder", [&](NamingSession& s) { s.settings.comment = letters; s.settings.filenamePrefix = "Job/{comment}"; },
         "IMG_1234.JPG", "Varlen/2010-03-05", "Job/" + Repeated("x", 239) + "0001.JPG"},
        {"long name after two template folders", [&](NamingSession& s) { s.settings.comment = emojis; s.settings.filenamePrefix = "Job/{comment}/{comment}"; },
         "IMG_1234.JPG", "Varlen/2010-03-05", "Job/" + Repeated(fourByteChar, 63) + "/" + Repeated(fourByteChar, 59) + "0001.JPG"},
        {"long camera-name template after a folder", [&](NamingSession& s) { s.settings.comment = letters; s.settings.filenamePrefix = "Job/{comment}{cameraFilename}"; },
         "IMG_1234.JPG", "Varlen/2010-03-05", "Job/" + Repeated("x", 251) + ".JPG"},
        // A long comment with the letter of a bracketing shot after the number.
        {"long comment and a bracket letter", [&](NamingSession& s) {
             // The letter does not shorten the text: 239 bytes and the 9 of "0001c.JPG" make 248,
             // still within the limit.
             s.settings.comment = letters; s.settings.filenamePrefix = "{comment}";
             s.settings.autoBracket = true; s.settings.appendLetterDuringAEB = true; s.settings.autoBracketShot = 3; },
         "IMG_1234.JPG", "Varlen/2010-03-05", Repeated("x", 239) + "0001c.JPG"},
        {"long comment prefix and a bracket letter", [&](NamingSession& s) {
             // A comment used as prefix is also cut to 200 characters, here before the emojis are
             // reached. The row with 100 emojis stays below that count and is cut by its bytes
             // instead.
             s.settings.comment = letters + emojis; s.settings.prefixWithComment = true;
             s.settings.autoBracket = true; s.settings.appendLetterDuringAEB = true; s.settings.autoBracketShot = 1; },
         "IMG_1234.JPG", "Varlen/2010-03-05", Repeated("x", 200) + "0001a.JPG"},
        {"long comment folder and a bracket letter", [&](NamingSession& s) {
             // The same comment is cut differently by position: 255 bytes as a folder, 239 in
             // front of the number. Shot 26 gives "z".
             s.settings.comment = letters; s.settings.filenamePrefix = "{comment}/{comment}";
             s.settings.autoBracket = true; s.settings.appendLetterDuringAEB = true; s.settings.autoBracketShot = 26; },
         "IMG_1234.JPG", "Varlen/2010-03-05", Repeated("x", 255) + "/" + Repeated("x", 239) + "0001z.JPG"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.situation);
        NamingSession session;
        row.setup(session);
        const wxString folder = session.Full(wxString("~/") + row.folder);
        const wxString saved = SaveDownload(session, row.cameraFile);
        ExpectSavedInside(saved, folder);
        // Skips the folder and its slash, leaving the part that the row spells out.
        EXPECT_EQ(saved.Mid(folder.length() + 1).utf8_string(), row.expected.utf8_string());
        // A second picture of the same name is saved beside it.
        const wxString second = SaveDownload(session, row.cameraFile);
        // The second name has to keep the limit too. Where the first already fills 255 bytes, as
        // 251 letters and ".JPG" do, whatever tells the two apart must take its room from the
        // text.
        ExpectSavedInside(second, folder);
        EXPECT_NE(second, saved);
    }
}
